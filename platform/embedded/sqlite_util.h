#pragma once
// Small RAII helpers over the SQLite C API shared by the embedded server's files.

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringEncoder>
#include <sqlite3.h>
#include <utility>

namespace data::sqlite {

class Statement {
public:
    Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(m_stmt); }

    sqlite3_stmt** out() { return &m_stmt; }
    sqlite3_stmt* get() const { return m_stmt; }
    explicit operator bool() const { return m_stmt != nullptr; }

private:
    sqlite3_stmt* m_stmt = nullptr;
};

// A database handle, closed when it goes (also after a failed open).
class Handle {
public:
    Handle() = default;
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() { sqlite3_close_v2(m_db); }

    sqlite3** out() { return &m_db; }
    sqlite3* get() const { return m_db; }
    sqlite3* release() { return std::exchange(m_db, nullptr); }

private:
    sqlite3* m_db = nullptr;
};

inline QString columnText(sqlite3_stmt* stmt, int column)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, column)),
                             sqlite3_column_bytes(stmt, column));
}

// Encoded once, into memory the statement then owns: a document's text is not
// copied again.
inline void bindText(sqlite3_stmt* stmt, int index, const QString& text)
{
    QStringEncoder toUtf8(QStringEncoder::Utf8);
    auto* utf8 = static_cast<char*>(sqlite3_malloc64(sqlite3_uint64(toUtf8.requiredSpace(text.size())) + 1));
    if (!utf8) {
        const QByteArray copy = text.toUtf8();
        sqlite3_bind_text(stmt, index, copy.constData(), int(copy.size()), SQLITE_TRANSIENT);
        return;
    }
    const char* end = toUtf8.appendToBuffer(utf8, text);
    sqlite3_bind_text64(stmt, index, utf8, sqlite3_uint64(end - utf8), sqlite3_free, SQLITE_UTF8);
}

} // namespace data::sqlite
