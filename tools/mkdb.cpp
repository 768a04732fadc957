// mkdb OUT.MDB SCRIPT.sql [SCRIPT.sql ...]
// Builds a fresh SQLite database file from schema and data scripts.
#include <sqlite3.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

// Builds a fresh SQLite database file from SQL scripts. main deletes any old output, opens the
// file, and runs every script in argument order inside one transaction. It commits only if all of
// them succeed; otherwise it rolls back and deletes the file. runScript reads a whole script in
// binary mode and hands it to sqlite3_exec, which runs every statement in it.
static bool runScript(sqlite3 *db, const char *path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "mkdb: cannot read %s\n", path);
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    char *err = nullptr;
    if (sqlite3_exec(db, ss.str().c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
        std::fprintf(stderr, "mkdb: %s: %s\n", path, err ? err : "error");
        sqlite3_free(err);
        return false;
    }
    return true;
}

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: mkdb OUT.MDB SCRIPT.sql...\n");
        return 2;
    }
    // Removing first means the scripts always start from an empty database.
    std::remove(argv[1]);
    sqlite3 *db = nullptr;
    if (sqlite3_open(argv[1], &db) != SQLITE_OK) {
        std::fprintf(stderr, "mkdb: cannot create %s\n", argv[1]);
        return 1;
    }
    bool ok = true;
    char *err = nullptr;
    // BEGIN puts all the scripts in one transaction, so a failure in any of them rolls everything
    // back.
    sqlite3_exec(db, "PRAGMA journal_mode=DELETE; BEGIN;", nullptr, nullptr, &err);
    // The ok in the condition stops at the first failing script.
    for (int i = 2; ok && i < argc; ++i)
        ok = runScript(db, argv[i]);
    sqlite3_exec(db, ok ? "COMMIT;" : "ROLLBACK;", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    // On failure the output file is deleted, so no partial database is left behind.
    if (!ok)
        std::remove(argv[1]);
    return ok ? 0 : 1;
}
