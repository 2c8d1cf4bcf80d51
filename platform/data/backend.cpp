/*
 * Turns connection strings into ConnectionParams and back through one table that pairs each key
 * with a member of the struct. It also wraps a buffered ExecuteResult in a forward RowCursor,
 * which is how the default Backend::openForward gets its cursor. It maps long SQL types to the
 * type a comparison casts them to, and keeps one lock-wait callback for the whole process that any
 * backend can fire.
 */
#include "platform/data/backend.h"

namespace data {

QString longTypeComparison(const QString& sqlType)
{
    if (!isLongSqlType(sqlType))
        return {};
    // The type is trimmed and matched without regard to case, so " Image " compares as
    // varbinary(max), and any other long type, such as ntext, compares as nvarchar(max).
    return sqlType.trimmed().startsWith(QLatin1String("image"), Qt::CaseInsensitive) ? QStringLiteral("varbinary(max)")
                                                                                      : QStringLiteral("nvarchar(max)");
}

namespace {

struct KeyField {
    const char* key;
    QString ConnectionParams::*field;
};

// Order matters to toConnectionString: keys are written in this order, and "Trusted Connection"
// goes in just before "Current Language".
const KeyField keyFields[] = {
    {"Data Source", &ConnectionParams::server},
    {"User ID", &ConnectionParams::user},
    {"Password", &ConnectionParams::password},
    {"Initial Catalog", &ConnectionParams::database},
    {"Current Language", &ConnectionParams::language},
    {"Application Name", &ConnectionParams::applicationName},
};

// Splits "k=v;k='v;w';" into pairs; a quoted value keeps doubled quotes as one.
QList<std::pair<QString, QString>> splitPairs(const QString& text)
{
    QList<std::pair<QString, QString>> pairs;
    int i = 0;
    const int n = text.size();
    while (i < n) {
        // Text after the last '=' has no value and is dropped.
        int eq = text.indexOf(u'=', i);
        if (eq < 0)
            break;
        QString key = text.mid(i, eq - i).trimmed();
        i = eq + 1;
        while (i < n && text[i] == u' ')
            ++i;
        QString value;
        // A quoted value runs to its closing quote, and a doubled quote inside stands for one
        // quote: "k='a;''b';" gives "a;'b". Anything between the closing quote and the next ';' is
        // skipped.
        if (i < n && (text[i] == u'"' || text[i] == u'\'')) {
            const QChar quote = text[i++];
            while (i < n) {
                if (text[i] == quote) {
                    if (i + 1 < n && text[i + 1] == quote) {
                        value += quote;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                value += text[i++];
            }
            int semi = text.indexOf(u';', i);
            i = semi < 0 ? n : semi + 1;
        } else {
            int semi = text.indexOf(u';', i);
            value = text.mid(i, semi < 0 ? -1 : semi - i).trimmed();
            i = semi < 0 ? n : semi + 1;
        }
        // Pairs with an empty key, such as "=x", are not kept.
        if (!key.isEmpty())
            pairs.append({key, value});
    }
    return pairs;
}

QString quoted(const QString& value)
{
    // A value goes out as it is unless it holds ';' or a quote, or has blanks at either end.
    // Otherwise it is wrapped in double quotes with '"' doubled, so a;b becomes "a;b", and
    // splitPairs reads it back unchanged.
    if (!value.contains(u';') && !value.contains(u'"') && !value.contains(u'\'')
        && value.trimmed() == value)
        return value;
    QString doubled = value;
    doubled.replace(u'"', QStringLiteral("\"\""));
    return u'"' + doubled + u'"';
}

} // namespace

ConnectionParams ConnectionParams::fromConnectionString(const QString& text)
{
    ConnectionParams params;
    // Each matching key assigns its value, so a repeated key keeps its last value. Unknown keys
    // are ignored, and a Connect Timeout that is not a number becomes 0 through toInt.
    for (const auto& [key, value] : splitPairs(text)) {
        for (const KeyField& kf : keyFields) {
            if (key.compare(QLatin1String(kf.key), Qt::CaseInsensitive) == 0)
                params.*(kf.field) = value;
        }
        if (key.compare(QLatin1String("Connect Timeout"), Qt::CaseInsensitive) == 0)
            params.timeoutSeconds = value.toInt();
    }
    return params;
}

bool isEmbeddedServerName(const QString& server)
{
    return server.trimmed().compare(QLatin1String(EmbeddedServerName), Qt::CaseInsensitive) == 0;
}

QString ConnectionParams::toConnectionString() const
{
    QString text = QStringLiteral("Provider=SQLOLEDB.1;Persist Security Info=True;");
    for (const KeyField& kf : keyFields) {
        if (kf.field == &ConnectionParams::language)
            text += QStringLiteral("Trusted Connection=False;");
        text += QLatin1String(kf.key) + u'=' + quoted(this->*(kf.field)) + u';';
    }
    return text;
}

namespace {

class BufferedCursor final : public RowCursor {
public:
    explicit BufferedCursor(ResultSet result) : RowCursor(std::move(result.columns)), m_rows(std::move(result.rows))
    {
        // Starting at -1 makes the first next() land on row 0. An empty store returns false on the
        // very first call.
        m_store = &m_rows;
        m_storeRow = -1;
    }

    bool next() override
    {
        if (m_storeRow >= m_rows.rowCount() - 1)
            return false;
        ++m_storeRow;
        return true;
    }

private:
    RowStore m_rows;
};

} // namespace

std::unique_ptr<RowCursor> bufferedCursor(ExecuteResult result)
{
    // Only the first result set with columns becomes the cursor. Sets without columns are skipped,
    // and the remaining sets go away with `result`.
    for (ResultSet& set : result.resultSets) {
        if (!set.columns.isEmpty())
            return std::make_unique<BufferedCursor>(std::move(set));
    }
    return nullptr;
}

std::unique_ptr<RowCursor> Backend::openForward(const Request& request) { return bufferedCursor(execute(request)); }

namespace {

LockWaitNotice& lockWaitNotice()
{
    static LockWaitNotice notice;
    return notice;
}

} // namespace

void setLockWaitNotice(LockWaitNotice notice) { lockWaitNotice() = std::move(notice); }

void noticeLockWait(const QString& database)
{
    // With no notice set, a lock wait is passed over silently.
    if (lockWaitNotice())
        lockWaitNotice()(database);
}

} // namespace data
