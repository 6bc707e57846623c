// kavlo_mkdb: builds one SQLite database from SQL files run in order.
//
//   kavlo_mkdb --out <file> [--attach <name>=<file>]... <sql file>...
//
// The database is written under a temporary name and moved into place only when every
// statement has succeeded, so a failed build never leaves a half-written database behind
// that a later build step (or the program) would mistake for a good one. Errors name the
// file and the line where the failing statement starts.
#include <sqlite3.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

int Usage()
{
    std::fprintf(stderr,
                 "usage: kavlo_mkdb --out <file> [--attach <name>=<file>]... <sql file>...\n"
                 "Creates <file> afresh from the SQL files, executed in the order given.\n"
                 "Each --attach opens an existing database read-only under <name> for the\n"
                 "statements to read from.\n");
    return 2;
}

bool ReadFile(const std::string& path, std::string& text)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    text = ss.str();
    return true;
}

int LineAt(const std::string& text, size_t offset)
{
    int line = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i)
        if (text[i] == '\n')
            ++line;
    return line;
}

// Position of the first character that is not blank or part of a comment, so the reported
// line is the statement's own, not that of the comment above it.
size_t SkipBlank(const std::string& text, size_t pos)
{
    while (pos < text.size()) {
        char c = text[pos];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            ++pos;
        } else if (text.compare(pos, 2, "--") == 0) {
            pos = text.find('\n', pos);
            if (pos == std::string::npos)
                return text.size();
        } else if (text.compare(pos, 2, "/*") == 0) {
            size_t end = text.find("*/", pos + 2);
            if (end == std::string::npos)
                return text.size();
            pos = end + 2;
        } else {
            break;
        }
    }
    return pos;
}

std::string Excerpt(const std::string& text, size_t from, size_t to)
{
    std::string s = text.substr(from, std::min<size_t>(to - from, 300));
    for (char& c : s)
        if (c == '\n' || c == '\r' || c == '\t')
            c = ' ';
    return s;
}

bool RunFile(sqlite3* db, const std::string& path)
{
    std::string text;
    if (!ReadFile(path, text)) {
        std::fprintf(stderr, "%s: cannot read the file\n", path.c_str());
        return false;
    }
    const char* base = text.c_str();
    size_t pos = 0;
    while (true) {
        pos = SkipBlank(text, pos);
        if (pos >= text.size())
            return true;
        sqlite3_stmt* stmt = nullptr;
        const char* tail = nullptr;
        int rc = sqlite3_prepare_v2(db, base + pos, static_cast<int>(text.size() - pos), &stmt, &tail);
        size_t end = tail ? static_cast<size_t>(tail - base) : text.size();
        if (rc == SQLITE_OK && stmt) {
            do {
                rc = sqlite3_step(stmt);
            } while (rc == SQLITE_ROW);
            if (rc == SQLITE_DONE)
                rc = SQLITE_OK;
        }
        if (rc != SQLITE_OK) {
            int line = LineAt(text, pos);
            int offset = sqlite3_error_offset(db);
            if (offset >= 0)
                line = LineAt(text, pos + static_cast<size_t>(offset));
            std::fprintf(stderr, "%s:%d: error: %s\n  in: %s\n", path.c_str(), line, sqlite3_errmsg(db),
                         Excerpt(text, pos, end).c_str());
            sqlite3_finalize(stmt);
            return false;
        }
        sqlite3_finalize(stmt);
        if (end <= pos)
            return true;  // Nothing consumed: only trailing blanks were left.
        pos = end;
    }
}

bool Exec(sqlite3* db, const std::string& sql, const char* what)
{
    char* err = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
        std::fprintf(stderr, "kavlo_mkdb: %s: %s\n", what, err ? err : "unknown error");
        sqlite3_free(err);
        return false;
    }
    return true;
}

// A file name as an SQLite URI, so an attached source can be opened read-only.
std::string FileUri(const std::string& path)
{
    std::string uri = "file:";
    for (unsigned char c : fs::absolute(path).generic_string()) {
        if (c == '%' || c == '?' || c == '#' || c < 0x20) {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            uri += buf;
        } else {
            uri += static_cast<char>(c);
        }
    }
    return uri + "?mode=ro";
}

std::string Quoted(const std::string& s)
{
    std::string q = "'";
    for (char c : s) {
        q += c;
        if (c == '\'')
            q += '\'';
    }
    return q + "'";
}

}  // namespace

int main(int argc, char** argv)
{
    std::string out;
    std::vector<std::pair<std::string, std::string>> attach;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else if (a == "--attach" && i + 1 < argc) {
            std::string spec = argv[++i];
            size_t eq = spec.find('=');
            if (eq == std::string::npos || eq == 0)
                return Usage();
            attach.emplace_back(spec.substr(0, eq), spec.substr(eq + 1));
        } else if (a == "-h" || a == "--help") {
            Usage();
            return 0;
        } else if (!a.empty() && a[0] == '-') {
            return Usage();
        } else {
            files.push_back(a);
        }
    }
    if (out.empty())
        return Usage();

    const std::string temp = out + ".part";
    std::error_code ec;
    fs::remove(temp, ec);
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(temp.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI, nullptr) !=
        SQLITE_OK) {
        std::fprintf(stderr, "kavlo_mkdb: cannot create %s: %s\n", temp.c_str(), sqlite3_errmsg(db));
        sqlite3_close(db);
        return 1;
    }
    bool ok = Exec(db, "PRAGMA foreign_keys = OFF; PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF;",
                   "setting up");
    for (const auto& [name, file] : attach) {
        if (!ok)
            break;
        if (!fs::exists(file)) {
            std::fprintf(stderr, "kavlo_mkdb: the database to attach does not exist: %s\n", file.c_str());
            ok = false;
            break;
        }
        // Read-only: a build step must never change the database it derives rows from.
        ok = Exec(db, "ATTACH DATABASE " + Quoted(FileUri(file)) + " AS " + Quoted(name),
                  ("attaching " + file).c_str());
    }
    // One transaction for the whole build: much faster, and nothing half-applied on failure.
    ok = ok && Exec(db, "BEGIN", "starting");
    for (const auto& f : files) {
        if (!ok)
            break;
        ok = RunFile(db, f);
    }
    ok = ok && Exec(db, "COMMIT", "committing");
    for (const auto& a : attach)
        if (ok)
            ok = Exec(db, "DETACH DATABASE " + Quoted(a.first), "detaching");
    if (ok)
        ok = Exec(db, "VACUUM", "compacting");
    sqlite3_close(db);
    if (!ok) {
        fs::remove(temp, ec);
        fs::remove(out, ec);
        return 1;
    }
    fs::rename(temp, out, ec);
    if (ec) {
        std::fprintf(stderr, "kavlo_mkdb: cannot move %s to %s: %s\n", temp.c_str(), out.c_str(),
                     ec.message().c_str());
        fs::remove(temp, ec);
        return 1;
    }
    return 0;
}
