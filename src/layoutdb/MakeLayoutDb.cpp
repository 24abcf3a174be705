// Build-time tool: makes the empty layout database from its schema script.
//
//   make_layout_db <schema.sql> <database>
//
// An existing database is never touched: it may hold the operator's layouts. The new file is
// written under a temporary name and renamed when complete, so an interrupted build leaves no
// half-made database behind.

#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace {

bool Build(const std::string& script, const fs::path& target, std::string& error) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(target.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        error = db ? sqlite3_errmsg(db) : "cannot open";
        sqlite3_close(db);
        return false;
    }
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    char* message = nullptr;
    bool ok = sqlite3_exec(db, script.c_str(), nullptr, nullptr, &message) == SQLITE_OK;
    if (!ok) {
        error = message ? message : "script failed";
    }
    sqlite3_free(message);
    ok = sqlite3_close(db) == SQLITE_OK && ok;
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <schema.sql> <database>\n", argv[0]);
        return 2;
    }
    const fs::path schema = argv[1];
    const fs::path target = argv[2];
    std::error_code ec;
    if (fs::exists(target, ec)) {
        return 0;
    }

    std::ifstream in(schema, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "make_layout_db: cannot read %s\n", schema.c_str());
        return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();

    fs::path partial = target;
    partial += ".part";
    for (const char* suffix : {"", "-wal", "-shm"}) {
        fs::path stale = partial;
        stale += suffix;
        fs::remove(stale, ec);
    }
    std::string error;
    if (!Build(text.str(), partial, error)) {
        std::fprintf(stderr, "make_layout_db: %s: %s\n", schema.c_str(), error.c_str());
        fs::remove(partial, ec);
        return 1;
    }
    // A database that appeared meanwhile wins; ours is dropped.
    if (fs::exists(target, ec)) {
        fs::remove(partial, ec);
        return 0;
    }
    fs::rename(partial, target, ec);
    if (ec) {
        std::fprintf(stderr, "make_layout_db: cannot create %s: %s\n", target.c_str(), ec.message().c_str());
        fs::remove(partial, ec);
        return 1;
    }
    std::printf("make_layout_db: created %s\n", target.c_str());
    return 0;
}
