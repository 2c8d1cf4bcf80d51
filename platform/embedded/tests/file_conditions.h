#pragma once
// Conditions of the server's files that the tests bring about or check: another
// program holding a write lock, SQLite's waits for it without real time passing,
// permissions that hold even for root, and files private to their owner.

#include <QtCore/QFile>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <filesystem>
#include <functional>
#include <linux/capability.h>
#include <sqlite3.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fixture {

// Another program's connection in the middle of a write to the file.
class LockHolder {
public:
    explicit LockHolder(const QString& file)
    {
        sqlite3_open_v2(QFile::encodeName(file).constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr);
        m_locked = sqlite3_exec(m_db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~LockHolder()
    {
        release();
        sqlite3_close(m_db);
    }
    bool locked() const { return m_locked; }
    void release()
    {
        if (m_locked)
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        m_locked = false;
    }

private:
    sqlite3* m_db = nullptr;
    bool m_locked = false;
};

// Another program that dies in the middle of a write to the file: the file holds
// half of the write and its journal is left for the next reader to roll back.
inline void leaveInterruptedWrite(const QString& file)
{
    const pid_t writer = fork();
    if (writer == 0) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_exec(db,
                     "PRAGMA cache_size = 1; BEGIN; CREATE TABLE r27_interrupted (a);"
                     "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000)"
                     "INSERT INTO r27_interrupted SELECT randomblob(200) FROM n;",
                     nullptr, nullptr, nullptr);
        _exit(0);
    }
    waitpid(writer, nullptr, 0);
}

// While it lives, SQLite handles opened on the default file system do not sleep
// while they wait for a lock: each pause is counted and handed to `onPause`, and
// the wait's bound runs out without real time passing.
class LockWaits {
public:
    explicit LockWaits(std::function<void()> onPause = {})
    {
        static sqlite3_vfs wrapper = [] {
            sqlite3_vfs copy = *sqlite3_vfs_find(nullptr);
            copy.zName = "r27-test-lock-waits";
            copy.xSleep = [](sqlite3_vfs*, int microseconds) {
                if (current) {
                    ++current->m_pauses;
                    if (current->m_onPause)
                        current->m_onPause();
                }
                return microseconds;
            };
            return copy;
        }();
        m_original = sqlite3_vfs_find(nullptr);
        m_onPause = std::move(onPause);
        current = this;
        sqlite3_vfs_register(&wrapper, 1);
    }
    ~LockWaits()
    {
        sqlite3_vfs_register(m_original, 1);
        current = nullptr;
    }
    int pauses() const { return m_pauses; }

private:
    static inline LockWaits* current = nullptr;
    sqlite3_vfs* m_original = nullptr;
    std::function<void()> m_onPause;
    int m_pauses = 0;
};

// While it lives, file permissions bind this thread even when it runs as root:
// the capabilities that override them leave its effective set.
class PermissionsEnforced {
public:
    PermissionsEnforced() { m_dropped = geteuid() == 0 && setOverride(false); }
    ~PermissionsEnforced()
    {
        if (m_dropped)
            setOverride(true);
    }
    // Whether a file of mode 000 in `folder` is indeed unreadable now.
    bool hold(const QString& folder) const
    {
        QFile probe(folder + QStringLiteral("/permissions-probe"));
        if (!probe.open(QIODevice::WriteOnly))
            return false;
        probe.close();
        probe.setPermissions({});
        const bool refused = !probe.open(QIODevice::ReadOnly);
        probe.remove();
        return refused;
    }

private:
    static bool setOverride(bool on)
    {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct sets[_LINUX_CAPABILITY_U32S_3] = {};
        if (syscall(SYS_capget, &header, sets) != 0)
            return false;
        for (const int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH}) {
            auto& effective = sets[CAP_TO_INDEX(capability)].effective;
            effective = on ? effective | CAP_TO_MASK(capability) : effective & ~CAP_TO_MASK(capability);
        }
        return syscall(SYS_capset, &header, sets) == 0;
    }
    bool m_dropped = false;
};

// The entries of the folder (and the folder itself) that others may reach: a
// folder not 0700 or a file not 0600, each as "name 0755".
inline QStringList entriesOpenToOthers(const QString& folder)
{
    namespace fs = std::filesystem;
    QStringList open;
    auto check = [&](const fs::path& path, fs::perms wanted) {
        const fs::perms actual = fs::status(path).permissions() & fs::perms::mask;
        if (actual != wanted)
            open << QStringLiteral("%1 %2").arg(QFile::decodeName(path.filename().c_str())).arg(int(actual), 4, 8, QLatin1Char('0'));
    };
    const fs::path root = QFile::encodeName(folder).toStdString();
    check(root, fs::perms::owner_all);
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root))
        check(entry.path(), entry.is_directory() ? fs::perms::owner_all : fs::perms::owner_read | fs::perms::owner_write);
    return open;
}

} // namespace fixture
