// kavlo_mkhelp: writes the program's help pages (HTML) from the dictionary database.
//
//   kavlo_mkhelp --db <DD_Dsp.mdb> --out <folder> [--stamp <file>]
//
// Pages: index.html (the record kinds and every entity under its parent), one page per entity
// (each item's label, description, units, limits, length, characters and whether it is
// required) and commands.html (the menu commands by their captions). The folder is written
// under a temporary name and swapped in whole, so the program never sees half a help.
#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/help/HelpPages.h"

namespace fs = std::filesystem;

namespace {

int Usage()
{
    std::fprintf(stderr, "usage: kavlo_mkhelp --db <DD_Dsp.mdb> --out <folder> [--stamp <file>]\n");
    return 2;
}

using Row = std::vector<std::string>;

// Appends each result row to rows as plain text, one string per column, and leaves what rows
// already held, so a caller that reuses a vector must clear it first, as Writer::Run does. Returns
// false with the SQLite message on stderr when the statement cannot be compiled or stops early;
// rows read before an early stop stay in the vector.
bool Query(sqlite3* db, const std::string& sql, std::vector<Row>& rows)
{
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "kavlo_mkhelp: %s\n  in: %s\n", sqlite3_errmsg(db), sql.c_str());
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        Row r;
        for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
            // SQLite gives a null pointer for an SQL NULL, from which a string must not be built.
            // NULL therefore becomes "", and callers cannot tell it from an empty text. The text
            // is copied here because the pointer is valid only until the next step.
            const unsigned char* t = sqlite3_column_text(stmt, i);
            r.emplace_back(t ? reinterpret_cast<const char*>(t) : "");
        }
        rows.push_back(std::move(r));
    }
    sqlite3_finalize(stmt);
    // The loop ends on any code but SQLITE_ROW, so only SQLITE_DONE proves that the whole result
    // was read.
    if (rc != SQLITE_DONE) {
        std::fprintf(stderr, "kavlo_mkhelp: %s\n", sqlite3_errmsg(db));
        return false;
    }
    return true;
}

// Escapes text for HTML one byte at a time. The bytes of a multi-byte UTF-8 character are all
// above the ASCII range, so they pass through unchanged. Apply it once to raw text: a second pass
// would escape the ampersands that the first one wrote.
std::string Html(const std::string& s)
{
    std::string out;
    for (char c : s) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// A menu caption without its access-key marks ("&&" stays one "&").
std::string Caption(const std::string& s)
{
    // At a mark the loop steps on to the next character and copies it without looking at it:
    // "&File" gives "File" and "A && B" gives "A & B". A single mark at the very end has nothing
    // after it and is dropped.
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '&' && i + 1 < s.size())
            ++i;
        else if (s[i] == '&')
            continue;
        out += s[i];
    }
    return out;
}

// Starts a page and leaves its body open; Save writes the closing tags. The title is escaped here,
// so callers pass it raw.
std::string Head(const std::string& title)
{
    return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + Html(title) +
           "</title></head>\n<body>\n<p><a href=\"" + HelpPages::IndexPage() + "\">Contents</a> | <a href=\"" +
           HelpPages::CommandsPage() + "\">Menu commands</a></p>\n<h1>" + Html(title) + "</h1>\n";
}

// One row of DD_Dsp_Entity. The name, table and parent are kept as the database spells them, so
// compare them through Lower; the label and description are already resolved to their texts.
struct Entity {
    std::string name, table, parent, label, description;
};

// Loads the texts and entities once and then writes the pages from memory, with further queries
// for kinds, items and commands. The folder must exist already. Run is meant for one call per
// object, since a second would append the entities again.
class Writer
{
public:
    Writer(sqlite3* db, fs::path folder) : m_db(db), m_folder(std::move(folder)) {}

    // The order matters: the strings come first because Text looks them up while the entities are
    // built, and the entities must be complete before a page is written because the pages link to
    // one another. The first failure ends the run with false.
    bool Run()
    {
        std::vector<Row> rows;
        if (!Query(m_db, "SELECT ResourceName, ResourceString FROM DD_Dsp_String_EN", rows))
            return false;
        // Names are keyed in lower case, so two that differ only in case share one entry and the
        // later row wins.
        for (const Row& r : rows)
            m_strings[Lower(r[0])] = r[1];
        rows.clear();
        if (!Query(m_db,
                   "SELECT Entity, IFNULL(TableName,''), IFNULL(ParentEntity,''), IFNULL(LabelRef,''), "
                   "IFNULL(DescriptionRef,'') FROM DD_Dsp_Entity ORDER BY DisplayOrder, Entity",
                   rows))
            return false;
        // The map keeps an index, not a pointer, because push_back may move the entities in
        // memory. An entity without a label text is shown under its own name; one without a
        // description gets an empty one, which WriteEntities leaves out.
        for (const Row& r : rows) {
            m_entities.push_back({r[0], r[1], r[2], Text(r[3], r[0]), Text(r[4], "")});
            m_byName[Lower(r[0])] = m_entities.size() - 1;
        }
        return WriteIndex() && WriteEntities() && WriteCommands() && WriteUpgradeWizard() && WriteNewEntries();
    }

private:
    static std::string Lower(std::string s)
    {
        // The cast to unsigned char is needed because std::tolower is undefined for negative
        // values, which bytes above 127 are where char is signed.
        for (char& c : s)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s;
    }

    // Gives the text a reference names, or the fallback when the reference is unknown or its text
    // is empty, so a blank entry in the string table never yields a blank label where a name was
    // offered instead.
    std::string Text(const std::string& ref, const std::string& fallback) const
    {
        auto it = m_strings.find(Lower(ref));
        return it != m_strings.end() && !it->second.empty() ? it->second : fallback;
    }

    bool IsEntity(const std::string& name) const { return m_byName.count(Lower(name)) > 0; }

    bool Save(const std::string& name, const std::string& html)
    {
        std::ofstream out(m_folder / name, std::ios::binary);
        out << html << "</body></html>\n";
        // A file that could not be opened leaves the stream failed and the write does nothing, so
        // this one test covers that case too.
        if (!out) {
            std::fprintf(stderr, "kavlo_mkhelp: cannot write %s\n", (m_folder / name).c_str());
            return false;
        }
        return true;
    }

    // Takes the address from the same HelpPages::EntityPage that names the file in WriteEntities,
    // so link and file stay in step.
    std::string Link(const Entity& e) const
    {
        return "<a href=\"" + HelpPages::EntityPage(e.name) + "\">" + Html(e.label) + "</a>";
    }

    // Appends the parts below parent as nested lists, in the order of m_entities, and appends
    // nothing when there are none. An entity that names itself as parent is skipped. The depth
    // limit ends the recursion when parents form a longer loop, such as A under B and B under A.
    // Callers also use it to choose how many levels they get: 32 minus the starting depth.
    void Tree(const Entity& parent, std::string& html, int depth) const
    {
        std::string children;
        for (const Entity& e : m_entities)
            if (Lower(e.parent) == Lower(parent.name) && Lower(e.name) != Lower(parent.name))
                if (depth < 32) {
                    children += "<li>" + Link(e);
                    Tree(e, children, depth + 1);
                    children += "</li>\n";
                }
        if (!children.empty())
            html += "\n<ul>\n" + children + "</ul>";
    }

    bool WriteIndex()
    {
        std::string html = Head("KAVLO Help");
        html += "<p>KAVLO keeps certifications of radio equipment and the records they use. Each kind of "
                "record is edited as a tree of parts; the pages below describe every item of every part: "
                "its label, description, units, limits and whether it is required. Press F1 on an item or "
                "a window to open its page.</p>\n<h2>Kinds of records</h2>\n<ul>\n";
        // Only rows whose ParentRelation is empty are kinds of their own; the others hang below
        // another table.
        std::vector<Row> kinds;
        if (!Query(m_db,
                   "SELECT LogicalRecordName, TableName, IFNULL(LabelRef,'') FROM DD_Dsp_LogicalRecord_Tables "
                   "WHERE ParentRelation = '' ORDER BY LogicalRecordName",
                   kinds))
            return false;
        for (const Row& k : kinds) {
            // The record kind's top part: the entity of its table whose parent is not of that table.
            const Entity* top = nullptr;
            // Takes the first match in display order. Example: if X and Y share a table and Y has
            // X as its parent, Y is passed over and X is the top. An entity whose parent is
            // unknown counts as a top too. The pointer stays valid because m_entities no longer
            // grows once the pages are being written.
            for (const Entity& e : m_entities) {
                if (Lower(e.table) != Lower(k[1]))
                    continue;
                auto p = m_byName.find(Lower(e.parent));
                if (p == m_byName.end() || Lower(m_entities[p->second].table) != Lower(k[1])) {
                    top = &e;
                    break;
                }
            }
            const std::string label = Text(k[2], k[0]);
            // A kind for which no entity was found is still listed, as plain text without a link.
            html += "<li>" + (top ? "<a href=\"" + HelpPages::EntityPage(top->name) + "\">" + Html(label) + "</a>"
                                  : Html(label)) +
                    "</li>\n";
        }
        html += "</ul>\n<h2>All parts of the records</h2>\n<ul>\n";
        // The roots are entities with an unknown or empty parent and those that name themselves.
        // The second test is needed because Tree skips self-parented entities, which would
        // otherwise be missing from the list.
        for (const Entity& e : m_entities)
            if (!IsEntity(e.parent) || Lower(e.parent) == Lower(e.name)) {
                html += "<li>" + Link(e);
                Tree(e, html, 0);
                html += "</li>\n";
            }
        html += "</ul>\n<h2>Imports</h2>\n<ul>\n<li><a href=\"" + std::string(HelpPages::NewEntriesPage()) +
                "\">Managing new manufacturers and antenna types</a></li>\n</ul>\n";
        return Save(HelpPages::IndexPage(), html);
    }

    // Reads all items in one query and shares them out by entity, then writes one page for each
    // entity, including those without items.
    bool WriteEntities()
    {
        std::vector<Row> items;
        // ItemRow reads these columns by position, from r[2], the field name, to r[16], the write
        // access, so change the list and the indices there together. The left joins keep items
        // that have no DARE description or no field row; their columns arrive as empty text or 0.
        if (!Query(m_db,
                   "SELECT i.ParentEntity, i.TableName, i.FieldName, UPPER(IFNULL(i.ControlType,'')), "
                   "IFNULL(i.LabelRef,''), IFNULL(i.DescriptionRef,''), IFNULL(i.TooltipRef,''), "
                   "IFNULL(d.DareDescription,''), IFNULL(i.StdUnitsRef,''), IFNULL(i.MinValue,''), "
                   "IFNULL(i.MaxValue,''), i.AllowBlank, IFNULL(i.RequiredConstraint,''), "
                   "IFNULL(i.AllowedChars,''), IFNULL(f.FieldType,''), IFNULL(f.FieldSize,0), "
                   "IFNULL(i.WriteAccess,'') "
                   "FROM DD_Dsp_Item i LEFT JOIN DD_Dsp_DareDescription_EN d ON d.DareTag = i.DareTag "
                   "LEFT JOIN DD_Dsp_Field f ON f.TableName = i.TableName AND f.FieldName = i.FieldName "
                   "ORDER BY i.ParentEntity, i.DisplayOrder, i.FieldName",
                   items))
            return false;
        // Holds pointers into items, which must not change from here on. Items whose ParentEntity
        // matches no entity are grouped as well but reach no page.
        std::map<std::string, std::vector<const Row*>> byEntity;
        for (const Row& r : items)
            byEntity[Lower(r[0])].push_back(&r);
        for (const Entity& e : m_entities) {
            std::string html = Head(e.label);
            if (!e.description.empty())
                html += "<p>" + Html(e.description) + "</p>\n";
            auto parent = m_byName.find(Lower(e.parent));
            if (parent != m_byName.end() && Lower(e.parent) != Lower(e.name))
                html += "<p>Part of: " + Link(m_entities[parent->second]) + "</p>\n";
            std::string sub;
            // Starting at depth 30 of 32 gives two levels, the children and their children,
            // whereas the index starts at 0 and shows the tree much deeper.
            Tree(e, sub, 30);
            if (!sub.empty())
                html += "<p>Parts:</p>" + sub + "\n";
            // For an entity without items, operator[] adds an empty list, so the reference is
            // valid and the test below sees no rows.
            const auto& rows = byEntity[Lower(e.name)];
            if (rows.empty()) {
                html += "<p>This part has no items of its own.</p>\n";
            } else {
                html += "<h2>Items</h2>\n<table border=\"1\" cellpadding=\"3\" cellspacing=\"0\">\n"
                        "<tr><th>Item</th><th>Description</th><th>Units</th><th>Limits</th><th>Required</th></tr>\n";
                for (const Row* r : rows)
                    html += ItemRow(*r);
                html += "</table>\n";
            }
            if (!Save(HelpPages::EntityPage(e.name), html))
                return false;
        }
        return true;
    }

    // A bound that only marks "no limit" (the largest whole number, a number near the largest
    // a value can hold) is no limit the user must keep.
    static bool RealLimit(const std::string& text)
    {
        if (text.empty())
            return false;
        // Text that does not begin with a number is kept as a limit and shown as it stands.
        char* end = nullptr;
        const double v = std::strtod(text.c_str(), &end);
        if (end == text.c_str())
            return true;
        // The comparison is strict and ignores the sign: 2147483647 and -2147483648 are both
        // dropped, while 100 and -90.5 are kept.
        return std::fabs(v) < 2147483647.0;
    }

    // Builds one table row from a row of the query in WriteEntities. Database text is escaped
    // piece by piece, because the cells also carry line breaks of their own that must stay markup.
    std::string ItemRow(const Row& r) const
    {
        const std::string& control = r[3];
        // The first text found wins: the item's own description, then the DARE definition with its
        // prefix, then the tooltip.
        std::string description = Text(r[5], "");
        if (description.empty() && !r[7].empty())
            description = "DARE Definition: " + r[7];
        if (description.empty())
            description = Text(r[6], "");
        description = Html(description);
        const std::string& access = r[16];
        // True and False are plain switches, not roles. Any other value is a list of roles split
        // by bars: "A|B" reads "A or B".
        if (!access.empty() && access != "True" && access != "False") {
            std::string roles;
            for (char c : access)
                roles += c == '|' ? std::string(" or ") : std::string(1, c);
            description += (description.empty() ? "" : "<br>") + Html("To modify you must be a " + roles + ".");
        }
        // Each part added below puts a line break before itself only if something is there
        // already, so the cell never starts with an empty line.
        std::string limits;
        if (RealLimit(r[9]))
            limits += "Minimum: " + Html(r[9]);
        if (RealLimit(r[10]))
            limits += (limits.empty() ? "" : "<br>") + std::string("Maximum: ") + Html(r[10]);
        // This must come before the length and the characters are added, since it speaks of the
        // two bounds alone.
        if (!limits.empty() && control == "STDUNITS2")
            limits += "<br>(in the stored units)";
        // A length is given only for edit boxes on text fields with a known size. An item without
        // a field row has an empty type and so fails the test.
        if (control == "EDITBOX" && r[14] == "adVarWChar" && std::atol(r[15].c_str()) > 0)
            limits += (limits.empty() ? "" : "<br>") + std::string("Maximum length: ") + r[15];
        if (!r[13].empty())
            limits += (limits.empty() ? "" : "<br>") + std::string("Allowed characters: ") + Html(r[13]);
        // Only a stored 0 in AllowBlank makes an item required; a NULL arrives as empty text and
        // reads "No". A constraint changes that "No" to the conditional wording but leaves a plain
        // "Yes" alone.
        std::string required = r[11] == "0" ? "Yes" : "No";
        if (!r[12].empty())
            required = r[11] == "0" ? "Yes" : "When other items call for it";
        // The label falls back to the field name. The anchor is made from the field name in either
        // case, so rewording a label does not break links to the item.
        const std::string label = Text(r[4], r[2]);
        return "<tr><td><a name=\"" + HelpPages::ItemAnchor(r[2]) + "\"></a><b>" + Html(label) + "</b></td><td>" +
               description + "</td><td>" + Html(r[8]) + "</td><td>" + limits + "</td><td>" + required +
               "</td></tr>\n";
    }

    // Writes the commands as one list per top menu. An action's place is its ordinals joined by
    // dots, with -1 standing for a level it does not use.
    bool WriteCommands()
    {
        std::vector<Row> actions;
        // With -1 for a missing level, a menu's own row sorts ahead of the rows beneath it. The
        // loop relies on this: the heading must be open and the caption stored before the entries
        // below need them.
        if (!Query(m_db,
                   "SELECT Caption, Level0Ord, IFNULL(Level1Ord,-1), IFNULL(Level2Ord,-1), IFNULL(Level3Ord,-1) "
                   "FROM DD_Dsp_Action ORDER BY Level0Ord, IFNULL(Level1Ord,-1), IFNULL(Level2Ord,-1), "
                   "IFNULL(Level3Ord,-1)",
                   actions))
            return false;
        std::string html = Head("Menu commands");
        html += "<p>The commands of the menu bar, by menu.</p>\n";
        std::map<std::string, std::string> captions;  // place -> caption, for the menu path
        bool open = false;
        for (const Row& a : actions) {
            const std::string caption = Caption(a[0]);
            // Ordinals 2, 3, -1, -1 give the place "2.3" and depth 1; the first -1 ends the walk.
            std::string place = a[1];
            int depth = 0;
            for (int i = 2; i <= 4 && a[i] != "-1"; ++i, ++depth)
                place += "." + a[i];
            // Stored before blank captions and separators are skipped, and unescaped, so it is
            // escaped where the path is built.
            captions[place] = caption;
            // Depth 0 is a top menu: it closes the list of the menu before, if there was one, and
            // opens its own.
            if (depth == 0) {
                html += (open ? "</ul>\n" : "") + std::string("<h2>") + Html(caption) + "</h2>\n<ul>\n";
                open = true;
                continue;
            }
            if (caption.empty() || caption == "-")
                continue;
            std::string path;
            std::string prefix = a[1];
            // Collects the submenus between the top menu and the command. For the place "2.3.1",
            // depth 2, the loop runs once and adds the caption of "2.3". The top menu is left out
            // because it is the heading, and a command directly below it gets no path.
            for (int i = 2; i < 2 + depth - 1; ++i) {
                prefix += "." + a[i];
                path += Html(captions[prefix]) + " &gt; ";
            }
            html += "<li>" + path + Html(caption) + "</li>\n";
        }
        if (open)
            html += "</ul>\n";
        return Save(HelpPages::CommandsPage(), html);
    }

    // The page the upgrade wizard's Help button opens.
    bool WriteUpgradeWizard()
    {
        std::string html = Head("Database Upgrade Wizard");
        html +=
            "<p>The Database Upgrade Wizard (the program <b>tamblin</b> in the folder <b>Tamblin</b> of a KAVLO "
            "program folder) moves records from an old KAVLO installation into a new one. It runs the old KAVLO to "
            "export each kind of record and the new KAVLO to import it; it opens neither database itself.</p>\n"
            "<h2>Before you start</h2>\n<ul>\n"
            "<li>Close every KAVLO. The wizard does not start while one is running.</li>\n"
            "<li>Name the <b>program folders</b> (the folders that hold <b>kavlo</b>), not the data folders. Each "
            "installation's data folder is the one its file KAVLO.ini names (key DataPath of section Startup), or "
            "the program folder itself.</li>\n"
            "<li>The agency DARE must exist in both data databases.</li>\n</ul>\n"
            "<h2>Records to transfer</h2>\n<p>Certifications bring the transmitters, receivers, antennas and "
            "locations they use. Choose <b>Unapproved records only</b> unless approved records are missing in the "
            "new database: approved locations take a very long time.</p>\n"
            "<h2>Running it again</h2>\n<p>Each kind is imported whole or not at all. Records that the new database "
            "holds already are skipped, so after a failure the wizard can simply be run again.</p>\n"
            "<h2>Unattended</h2>\n<p><code>tamblin /Q /O old program folder /N new program folder</code> moves the "
            "unapproved certifications, transmitters, receivers, antennas and locations without showing the window; "
            "<code>/K</code> then deletes the old program folder when every kind was transferred.</p>\n"
            "</body></html>\n";
        // The name is written out here rather than taken from HelpPages, and the index has no link
        // to this page, so renaming it breaks whatever opens the file by name.
        return Save("Database_Upgrade_Wizard.htm", html);
    }

    // The page the import's "New Manufacturers" and "New Antenna Types" messages point to.
    bool WriteNewEntries()
    {
        std::string html = Head("Managing new manufacturers and antenna types");
        html +=
            "<p>A record imported from an exchange file may name a manufacturer or an antenna type that this data "
            "folder does not know yet. The import adds it to the folder's list with the code <b>XXX</b>, the code of "
            "one not coded yet, and tells a review engineer which ones it added (the messages <b>New "
            "Manufacturers</b> and <b>New Antenna Types</b>).</p>\n"
            "<h2>Manufacturers</h2>\n<ol>\n"
            "<li>Open a transmitter, receiver or antenna that names the manufacturer, and open the list of its "
            "<b>Manufacturer</b> item.</li>\n"
            "<li>Find the manufacturer (its code reads XXX), choose <b>Modify</b>, give it its code (three "
            "characters) and correct its name if the file spelt it otherwise than your agency does, then "
            "<b>Save</b>.</li>\n"
            "<li>A manufacturer the list already holds under another spelling: pick that one in the records that "
            "name the new spelling.</li>\n</ol>\n"
            "<h2>Antenna types</h2>\n<ol>\n"
            "<li>Find the antenna types whose code reads XXX with a query of the kind Antenna Type, and open "
            "each.</li>\n"
            "<li>Give it its code and check its kind (Aperture, Linear or Phased Array); a certifier stores the "
            "change.</li>\n</ol>\n";
        // WriteIndex links to this page through the same HelpPages function, which keeps the two
        // in step.
        return Save(HelpPages::NewEntriesPage(), html);
    }

    // Borrowed: main opens the database and closes it after Run has returned.
    sqlite3* m_db;
    fs::path m_folder;
    // Lower-case resource name to its text; read through Text.
    std::map<std::string, std::string> m_strings;
    // In display order, which Tree and WriteIndex pass on to the pages. Filled once by Run and not
    // changed afterwards.
    std::vector<Entity> m_entities;
    // Lower-case entity name to its index in m_entities.
    std::map<std::string, size_t> m_byName;
};

}  // namespace

// Returns 0 on success, 1 when reading or writing fails and 2 for wrong arguments. An option given
// last without its value matches no branch and ends in Usage.
int main(int argc, char** argv)
{
    std::string dbPath, out, stamp;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--db" && i + 1 < argc)
            dbPath = argv[++i];
        else if (a == "--out" && i + 1 < argc)
            out = argv[++i];
        else if (a == "--stamp" && i + 1 < argc)
            stamp = argv[++i];
        else
            return Usage();
    }
    if (dbPath.empty() || out.empty())
        return Usage();
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(dbPath.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "kavlo_mkhelp: cannot open %s: %s\n", dbPath.c_str(), sqlite3_errmsg(db));
        // SQLite usually hands back a handle even when opening fails, and it must be closed. The
        // message belongs to that handle, so it is printed first.
        sqlite3_close(db);
        return 1;
    }
    const fs::path target(out);
    const fs::path temp = target.string() + ".part";
    std::error_code ec;
    // Clears what an interrupted run may have left, so that no stale page is carried into the new
    // help. The error code is set afresh by the next call, so the test below it is about creating
    // the folder.
    fs::remove_all(temp, ec);
    fs::create_directories(temp, ec);
    bool ok = !ec && Writer(db, temp).Run();
    sqlite3_close(db);
    if (ok) {
        // The old folder has to go first, because a rename cannot replace a directory that still
        // has files in it. This point is reached only when every page was written; after a failed
        // Run the old help stays as it was.
        fs::remove_all(target, ec);
        fs::rename(temp, target, ec);
        ok = !ec;
        if (!ok)
            std::fprintf(stderr, "kavlo_mkhelp: cannot move %s to %s: %s\n", temp.c_str(), target.c_str(),
                         ec.message().c_str());
    }
    if (!ok) {
        fs::remove_all(temp, ec);
        return 1;
    }
    // Written last and only on success, so a failed run leaves an earlier stamp untouched.
    if (!stamp.empty())
        std::ofstream(stamp) << "help written\n";
    return 0;
}
