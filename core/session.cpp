/*
 * Runs two start-up steps of the session against the database and reports progress in the status
 * text. It sets the session language with the main window's "SetPolski" statement and reads the
 * server time with "SetData".
 */
#include "core/session.h"

#include "core/ado_factory.h"
#include "core/f_glowny.h"

void SetSessionLanguage()
{
    SetStatusText(QStringLiteral("Ustawianie języka roboczego sesji..."));
    std::unique_ptr<data::Command> command;
    // Without a command nothing runs, and the status keeps its progress text.
    if (!NewAdoCommand(command))
        return;
    command->setCommandText(CheckedForm<TfGlowny>()->Statement(QStringLiteral("SetPolski")));
    command->execute();
    SetStatusText(QStringLiteral("OK"));
}

void ReadServerTime()
{
    SetStatusText(QStringLiteral("Synchronizacja zegara systemowego..."));
    std::unique_ptr<data::DataSet> dataSet;
    if (NewAdoDataSet(dataSet)) {
        try {
            dataSet->setCommandText(CheckedForm<TfGlowny>()->Statement(QStringLiteral("SetData")));
            dataSet->open();
            // The value read here is discarded.
            dataSet->field(QStringLiteral("DataSQL")).asDateTime();
        } catch (...) {
            // The date format is what matters; a failure to read the time is not reported.
        }
        // close also runs after a failure, because the catch above swallows it.
        dataSet->close();
    }
    SetStatusText(QStringLiteral("OK"));
}
