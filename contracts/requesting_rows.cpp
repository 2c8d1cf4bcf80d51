// The rows that the contracts window and the certificate windows offer the
// summaries window when they ask for a report: the note line it shows and the
// keys the template runner prints. While such a window is closed, it offers none.
#include "contracts/requesting_rows.h"

#include "contracts/f_Zlecenia.h"
#include "contracts/f_ZusERP7.h"
#include "contracts/f_ZusRp7.h"
#include "contracts/f_ZusZ3.h"
#include "core/formats.h"
#include "core/subsystem_hooks.h"

namespace {

// The contract current in the list, and with a print asked on the bill page its current bill.
std::optional<RequestingRow> contractRow()
{
    const TfZlecenia* window = FindForm<TfZlecenia>();
    if (!window)
        return std::nullopt;
    RequestingRow row;
    if (const std::optional<TfZlecenia::PrintedContract> contract = window->ContractToPrint()) {
        row.uid = contract->uid;
        row.heading = QStringLiteral("   zlecenie: ") + contract->number + QStringLiteral("    z dnia: ") + FormatDate(contract->date);
        if (!contract->billUid.isEmpty()) {
            row.detailUid = contract->billUid;
            row.heading += QStringLiteral("         rachunek z dnia:") + FormatDate(contract->billDate);
        }
    }
    return row;
}

// The certificate current in a certificate window: the person, " -> " and its date.
template <class Window>
std::optional<RequestingRow> certificateRow(bool withAbsenceType)
{
    Window* window = FindForm<Window>();
    if (!window)
        return std::nullopt;
    RequestingRow row;
    if (const std::optional<ZusCertificateRef> certificate = window->CurrentCertificate()) {
        row.uid = certificate->key.toString();
        row.heading = certificate->osoba + QStringLiteral(" -> ") + FormatDate(certificate->date);
        if (withAbsenceType)
            row.heading += QStringLiteral(" (") + certificate->typAbs + u')';
    }
    return row;
}

} // namespace

void RegisterRequestingRows()
{
    RegisterRequestingRow(501, contractRow);
    RegisterRequestingRow(517, [] { return certificateRow<TfZusZ3>(true); });
    RegisterRequestingRow(518, [] { return certificateRow<TfZusRp7>(false); });
    RegisterRequestingRow(559, [] { return certificateRow<TfZusERP7>(false); });
}
