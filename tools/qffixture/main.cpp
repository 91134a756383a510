// qffixture: the test data builders of tests/fixtures for end-to-end tests and manual checks: a
// central database, a project with data groups of the kinds asked for, pages and rows included,
// and a capture data group to be loaded.
#include "core/helpers.h"
#include "core/project.h"
#include "core/session.h"
#include "db/creators.h"
#include "db/upgrade.h"
#include "fixtures/annotations.h"
#include "fixtures/capturegroup.h"
#include "fixtures/datagroups.h"
#include "fixtures/editproject.h"
#include "fixtures/loadsources.h"
#include "fixtures/outputproject.h"
#include "platform/jet/jet.h"
#include "platform/ui/scripted_prompts.h"
#include "viewer/annotestore.h"
#include <QCoreApplication>
#include <QDir>
#include <cstdio>
#include <exception>
#include <iostream>
#include <string>

namespace {

using namespace qffixture;

// Returned when the call itself was wrong; a build or database failure returns 1, so a calling
// script can tell the two apart.
constexpr int kUsageStatus = 2;

const char* const kUsage =
    "usage: qffixture central FOLDER [PASSWORD]\n"
    "    makes FOLDER (when missing) and its ZRBSYS.MDB with the account ADMIN, whose password is\n"
    "    PASSWORD or else the first line of standard input\n"
    "usage: qffixture project FOLDER NAME KIND...\n"
    "    adds the project NAME to the central database in FOLDER, with one data group of each KIND\n"
    "    (capture, disc, cold, external, film) under FOLDER/DATAGROUPS/P<PROJID>; prints the PROJID,\n"
    "    then one line per document: INDEXID, KIND, DATAGROUP and its first page list, TAB-separated\n"
    "usage: qffixture annote FOLDER PROJID DATAGROUP KEY...\n"
    "    takes the annotation number of each KEY (page 1 of a captured document of DATAGROUP whose page\n"
    "    list is KEY) in project PROJID of the central database in FOLDER, and prints one number a line\n"
    "usage: qffixture capture FOLDER DGNAME PROJECT:DOCUMENTS...\n"
    "    writes the capture data group DGNAME into FOLDER (made when missing): one project per\n"
    "    PROJECT:DOCUMENTS, numbered from 1, with the fields NAME (text, indexed) and FILED (date) and\n"
    "    a page and its page text per document; prints the path of its DATAGRP.MDB\n"
    "usage: qffixture coldgroup FOLDER DGNAME PROJECT:DOCUMENTS...\n"
    "    writes the COLD group DGNAME into FOLDER: one project per PROJECT:DOCUMENTS with the field NAME\n"
    "    (text, indexed) and a one-page report per document; prints the path of its COLDGRP.DAT\n"
    "usage: qffixture externalgroup FOLDER DGNAME PROJECT DOCUMENTS\n"
    "    writes the external group DGNAME of the existing project PROJECT (one field) into FOLDER, a text\n"
    "    file per document; prints the path of its DATAGRP.EXT\n"
    "usage: qffixture discqueue FOLDER CDID PROJECT DOCUMENTS\n"
    "    writes a disc queue into FOLDER: CDSTAMP.MDB naming PROJECT with the text field CLIENT, the disc\n"
    "    folder CDID with INDEX.MDB and a page image per document; prints the path of CDSTAMP.MDB\n"
    "usage: qffixture carfile PATH DOCUMENTS\n"
    "    writes a C.A.R. file of DOCUMENTS lines for a project of one field: value, roll, frame\n"
    "usage: qffixture autoload PATH FOLDER...\n"
    "    writes the auto-load list AUTOLOAD.MDB at PATH watching each FOLDER, never run\n"
    "usage: qffixture edit FOLDER\n"
    "    adds the document-editing fixture (projects EDITS and EMPTY, their documents, security levels\n"
    "    and the user CLERK) to the central database in FOLDER\n"
    "usage: qffixture output FOLDER\n"
    "    adds the document-output fixture (project OUTPUT with a captured document of 7 numbered pages,\n"
    "    a 40-page COLD report, an external TIFF, film references, a document whose page is gone, and the\n"
    "    user CLERK) to the central database in FOLDER; prints one line per document: KIND and INDEXID,\n"
    "    TAB-separated\n";

// Thrown by the subcommands and their helpers, and caught in main(), which prints the message,
// then the usage text, and returns kUsageStatus. An empty message prints the usage text alone.
struct UsageError {
    QString message;
};

// The length is passed explicitly, so the bytes go out as UTF-8 whatever the locale, and a NUL
// inside the text does not cut it short.
void Write(std::FILE* stream, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
}

// Reads one line and leaves the rest of standard input alone. At end of input the line stays
// empty, which Central() then refuses. The carriage return is dropped so that CRLF input gives the
// same password as LF input.
QString PasswordFromInput()
{
    std::string line;
    std::getline(std::cin, line);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return QString::fromUtf8(line.data(), qsizetype(line.size()));
}

int Central(const QStringList& args)
{
    if (args.size() < 1 || args.size() > 2) throw UsageError{QStringLiteral("central takes FOLDER [PASSWORD]")};
    // Cleaned as the login cleans what is typed; no account is made without a password.
    const QString password = qf::CleanName(args.size() == 2 ? args[1] : PasswordFromInput());
    // Tested after the cleaning, so a password that CleanName reduces to nothing is refused as
    // well, and before mkpath, so a refused call leaves no new folder behind.
    if (password.isEmpty()) throw UsageError{QStringLiteral("the administrator password is empty")};
    if (!QDir().mkpath(args[0])) throw UsageError{QStringLiteral("cannot make the folder ") + args[0]};
    return qf::db::CreateSystemDB(args[0], password, false) ? 0 : 1;
}

// The builders by the names the command takes, each with the data-group name it gives a project's
// group (numbered by the PROJID, so that every project's groups have names of their own).
struct Kind {
    const char* name;
    // All builders share this signature, which lets Project() run any mix of kinds through one
    // loop.
    BuiltDataGroup (*build)(const ProjectDefinition&, const DataGroupPlace&);
    // Empty for film, whose place then keeps an empty name.
    const char* groupName; // with the PROJID in 4 digits after it
};

constexpr Kind kKinds[] = {
    {"capture", AddCaptureGroup, "CAPT"},   {"disc", AddDiscGroup, "DISC"},  {"cold", AddColdGroup, "COLD"},
    {"external", AddExternalGroup, "EXTG"}, {"film", AddFilmReferences, ""},
};

// Returns a reference into the constant table, so its address stays valid for the whole run;
// Project() keeps such pointers. An unknown name throws, so callers need no check for a missing
// kind.
const Kind& KindNamed(const QString& name)
{
    for (const Kind& kind : kKinds)
        if (name == QLatin1String(kind.name)) return kind;
    throw UsageError{QStringLiteral("no data group kind \"%1\"").arg(name)};
}

// One more than the highest PROJID recorded: with 7 as the highest, the result is 8. The number is
// only read here and not reserved, so it counts as taken once CreateProject has stored the
// project.
qint32 NextProjectId()
{
    qf::jet::Database db = qf::jet::Database::open(qf::SystemDbFile(), qf::jet::OpenMode::ReadOnly);
    qf::jet::Recordset rs = db.openSnapshot(QStringLiteral("SELECT MAX(PROJID) FROM PROJECTSETUP"));
    return qint32(rs.field(0).toInteger()) + 1;
}

// The first value of `column` that `sql` selects from the project's file `prefix`; empty for none.
QString FirstValue(const ProjectDefinition& project, const char* prefix, const QString& sql)
{
    // The prefix and the project number together pick the file, for example "INDX" for the index
    // rows and "PAGE" for the page rows of the same project.
    qf::jet::Database db = qf::jet::Database::open(qf::db::ProjectFilePath(qf::gCentralDbPath, QLatin1String(prefix), project.id),
                                                   qf::jet::OpenMode::ReadOnly);
    qf::jet::Recordset rs = db.openSnapshot(sql);
    // The row check comes before the field is read. A document without a matching row gives an
    // empty string, so its output line still has all its TAB-separated columns.
    return rs.noRows() ? QString() : rs.field(0).toString();
}

// The line that tells a script which document it may look for: INDEXID, kind, DATAGROUP, first page list.
QString DocumentLine(const ProjectDefinition& project, qint32 id, const char* kind)
{
    // Starts with a space because it is joined directly to the table name in both statements
    // below. The number needs no quoting.
    const QString where = QStringLiteral(" WHERE INDEXID = ") + QString::number(id);
    return QStringList{QString::number(id), QLatin1String(kind),
                       FirstValue(project, "INDX", QStringLiteral("SELECT DATAGROUP FROM INDEX1") + where),
                       FirstValue(project, "PAGE",
                                  QStringLiteral("SELECT IMAGELIST FROM PAGE1") + where + QStringLiteral(" ORDER BY PAGEID"))}
               .join(u'\t') +
        u'\n';
}

// Checks the name and the kinds, creates the project, then builds one data group after another,
// printing the documents of each as soon as it is built. The arguments are taken by value because
// they are consumed from the front until only the kinds are left.
int Project(QStringList args)
{
    if (args.size() < 3) throw UsageError{QStringLiteral("project takes FOLDER NAME KIND...")};
    const QString folder = args.takeFirst();
    const QString name = qf::CleanFieldText(args.takeFirst(), 0, true);
    std::vector<const Kind*> kinds;
    // Every kind is looked up before anything is created, so a misspelt one ends the call without
    // leaving a half-built project.
    for (const QString& kind : args) kinds.push_back(&KindNamed(kind));

    // The path has to be set first: the 16-bit flag is read from it, and FirstValue() later builds
    // the paths of the project's files from it.
    qf::gCentralDbPath = qf::AddTrailingBackslash(folder);
    qf::gDB16Bit = qf::db::ReadDB16BitFlag(qf::gCentralDbPath);
    // A project number other than 0 means the name is already in use. The name was cleaned above,
    // so the comparison uses the same text the project is created with.
    if (name.isEmpty() || qf::GetProjectID(name) != 0)
        throw UsageError{QStringLiteral("the project name is empty or taken: ") + name};
    const ProjectDefinition project{
        NextProjectId(),
        name,
        false,
        {{1, {qf::ftText, QStringLiteral("TITLE")}}, {2, {qf::ftDate, QStringLiteral("FILED"), QStringLiteral("mm/dd/yyyy")}}}};
    if (!CreateProject(project)) return 1;
    // Written before any group is built, so the PROJID is the first line a script reads, ahead of
    // the document lines.
    Write(stdout, QString::number(project.id) + u'\n');

    // For project 12 this is DATAGROUPS/P12 below the folder.
    const QString parent = QDir(folder).filePath(QStringLiteral("DATAGROUPS/P%1").arg(project.id));
    // Document numbers run on across the groups of the project. If the first group returns three
    // ids, the next one is given 4 as its start; restarting at 1 for each group would hand out the
    // same numbers twice.
    qint32 nextId = 1;
    for (const Kind* kind : kinds) {
        DataGroupPlace place{parent, {}, 1, nextId, 1, true};
        // Project 12 with the kind capture gives CAPT0012. The width is a minimum, so 12345 gives
        // CAPT12345 and is not cut.
        if (*kind->groupName)
            place.name = QLatin1String(kind->groupName) + QStringLiteral("%1").arg(project.id, 4, 10, QLatin1Char('0'));
        // An external group gets a folder of its own, such as P12/EXTG0012, where the other kinds
        // are given the shared parent. This must follow the naming above, since the folder is
        // called after the group.
        if (kind->build == AddExternalGroup) place.parent += QLatin1Char('/') + place.name;
        const BuiltDataGroup built = kind->build(project, place);
        // DocumentLine reads the project's files back, so it can run only after the builder has
        // returned and its rows are stored.
        for (qint32 id : built.ids) Write(stdout, DocumentLine(project, id, kind->name));
        nextId += qint32(built.ids.size());
    }
    return 0;
}

// Annotation numbers taken as the viewer takes them, so that tests can run several takers at once.
int Annote(QStringList args)
{
    if (args.size() < 4) throw UsageError{QStringLiteral("annote takes FOLDER PROJID DATAGROUP KEY...")};
    qf::gCentralDbPath = qf::AddTrailingBackslash(args.takeFirst());
    qf::CurrentProject.gProjID = args.takeFirst().toInt();
    const QString dataGroup = args.takeFirst();
    for (const QString& key : args) {
        // NewAnnoteID takes no arguments and works on the current page, so the page of this key
        // has to be made current before each call.
        qffixture::SetCurrentPage(-1, dataGroup, key, 1);
        const qint32 number = qf::NewAnnoteID();
        // 0 stands for no number taken. The run stops at that key, and the numbers printed for
        // earlier keys remain valid output.
        if (number == 0) return 1;
        Write(stdout, QString::number(number) + u'\n');
        // Flushed for each number, so a test reading through a pipe sees it when it is taken and
        // not when the process ends.
        std::fflush(stdout);
    }
    return 0;
}

// Builds the description of the whole group in memory first and writes it at the end, so a
// malformed argument is refused before the folder or any file is made.
int Capture(QStringList args)
{
    if (args.size() < 3) throw UsageError{QStringLiteral("capture takes FOLDER DGNAME PROJECT:DOCUMENTS...")};
    const QString folder = args.takeFirst();
    CaptureGroup group;
    group.name = args.takeFirst();
    for (const QString& arg : args) {
        bool ok = false;
        CaptureProject p;
        // Taken from the size before the push, so the first project gets 1 and the numbers have no
        // gaps.
        p.number = qint32(group.projects.size()) + 1;
        // Split at the last colon, so a name may contain colons itself: "A:B:3" is the project
        // "A:B" with 3 documents. Without a colon the name comes out empty and the argument is
        // refused below.
        p.name = arg.section(u':', 0, -2);
        p.documents = arg.section(u':', -1).toInt(&ok);
        // Zero documents are accepted and give a project without any; a negative or unreadable
        // count is refused.
        if (!ok || p.documents < 0 || p.name.isEmpty()) throw UsageError{QStringLiteral("not PROJECT:DOCUMENTS: ") + arg};
        p.fields = {{1, {qf::ftText, QStringLiteral("NAME"), {}, true}},
                    {2, {qf::ftDate, QStringLiteral("FILED"), QStringLiteral("mm/dd/yyyy")}}};
        p.fullText = true;
        group.projects.push_back(p);
    }
    if (!QDir().mkpath(folder)) throw UsageError{QStringLiteral("cannot make the folder ") + folder};
    Write(stdout, WriteCaptureGroup(folder, group) + u'\n');
    return 0;
}

// Accepts zero and up. Empty text, trailing letters and numbers too large for an int all fail the
// conversion and are reported as a wrong call.
int Count(const QString& text)
{
    bool ok = false;
    const int n = text.toInt(&ok);
    if (!ok || n < 0) throw UsageError{QStringLiteral("not a number of documents: ") + text};
    return n;
}

// A folder that already exists counts as made. The path is handed back so that a caller can make
// the folder and keep its name in one expression.
QString MadeFolder(const QString& folder)
{
    if (!QDir().mkpath(folder)) throw UsageError{QStringLiteral("cannot make the folder ") + folder};
    return folder;
}

// Each argument becomes one project whose report lines are generated here, one per document;
// WriteColdGroup then writes them all together.
int Cold(QStringList args)
{
    if (args.size() < 3) throw UsageError{QStringLiteral("coldgroup takes FOLDER DGNAME PROJECT:DOCUMENTS...")};
    const QString folder = MadeFolder(args.takeFirst());
    ColdSource group;
    group.name = args.takeFirst();
    for (const QString& arg : args) {
        ColdSourceProject p;
        p.entry = arg.section(u':', 0, -2);
        const int documents = Count(arg.section(u':', -1));
        // Catches an argument such as "5" or ":5", where the count is readable but no project name
        // stands before it.
        if (p.entry.isEmpty()) throw UsageError{QStringLiteral("not PROJECT:DOCUMENTS: ") + arg};
        p.fields = {{1, {qf::ftText, QStringLiteral("NAME"), {}, true}}};
        // Read before the project is added, so the first one is number 1. It also serves as the
        // map key below.
        const int n = int(group.projects.size()) + 1;
        // The last column combines project and document: document 3 of project 2 named ACME gives
        // "ACME 3|1|00020003". The factor of 10000 keeps the numbers of different projects apart
        // as long as each has fewer than 10000 documents.
        for (int d = 1; d <= documents; ++d)
            p.lines << QStringLiteral("%1 %2|1|%3").arg(p.entry).arg(d).arg(n * 10000 + d, 8, 10, QLatin1Char('0'));
        group.projects[n] = p;
    }
    Write(stdout, WriteColdGroup(folder, group) + u'\n');
    return 0;
}

int External(QStringList args)
{
    if (args.size() != 4) throw UsageError{QStringLiteral("externalgroup takes FOLDER DGNAME PROJECT DOCUMENTS")};
    const QString folder = MadeFolder(args[0]);
    ExternalSource group;
    group.groupLine = QStringLiteral("DG=") + args[1];
    group.projectLine = QStringLiteral("PROJECT=") + args[2];
    // The count is converted once, in the loop's initialiser, and a bad one throws before any line
    // is added.
    for (int d = 1, documents = Count(args[3]); d <= documents; ++d) {
        // The line names the file with backslashes and a leading one, while the key below uses
        // forward slashes and is relative. Both mean the same file, so they must be changed
        // together: document 2 is "\Docs\Doc2.txt" here and "Docs/Doc2.txt" there.
        group.lines << QStringLiteral("DOCUMENT %1|\\Docs\\Doc%1.txt").arg(d);
        group.files[QStringLiteral("Docs/Doc%1.txt").arg(d)] = QByteArray("Document ") + QByteArray::number(d) + "\r\n";
    }
    Write(stdout, WriteExternalGroup(folder, group) + u'\n');
    return 0;
}

int Disc(QStringList args)
{
    if (args.size() != 4) throw UsageError{QStringLiteral("discqueue takes FOLDER CDID PROJECT DOCUMENTS")};
    const QString folder = MadeFolder(args[0]);
    DiscSource disc;
    disc.cdid = args[1];
    disc.projName = args[2];
    // The single field is number 1, matching the one value each document carries below.
    disc.fields = {{1, {QStringLiteral("CLIENT"), 1}}};
    // Each document gets its field value and an eight-digit number counted from 100001: the first
    // is "CLIENT 1" with "00100001".
    for (int d = 1, documents = Count(args[3]); d <= documents; ++d)
        disc.documents.push_back(
            {{QStringLiteral("CLIENT %1").arg(d)}, QStringLiteral("%1").arg(100000 + d, 8, 10, QLatin1Char('0'))});
    Write(stdout, WriteDiscQueue(folder, disc) + u'\n');
    return 0;
}

int Film(QStringList args)
{
    if (args.size() != 2) throw UsageError{QStringLiteral("carfile takes PATH DOCUMENTS")};
    QStringList lines;
    // Both %1 marks take the document number, so the third line is "FILM 3|R1|3": every document
    // lies on roll R1, at the frame of its own number.
    for (int d = 1, documents = Count(args[1]); d <= documents; ++d) lines << QStringLiteral("FILM %1|R1|%1").arg(d);
    WriteCarFile(args[0], lines);
    return 0;
}

int AutoLoad(QStringList args)
{
    // Only the path is required; without folders the list is written with no rows.
    if (args.size() < 1) throw UsageError{QStringLiteral("autoload takes PATH FOLDER...")};
    const QString path = args.takeFirst();
    std::vector<AutoLoadRow> rows;
    // Sets just the first member of the row, the folder; the remaining members keep their
    // defaults.
    for (const QString& folder : args) rows.push_back({folder});
    WriteAutoLoadList(path, rows);
    return 0;
}

// The central database in `folder`, which a builder adds to.
void UseCentral(const QString& folder)
{
    // Set before the flag is read, as the flag belongs to the database at this path. The builders
    // called afterwards take no folder argument, so Edit() and Output() must call this first.
    qf::gCentralDbPath = qf::AddTrailingBackslash(folder);
    qf::gDB16Bit = qf::db::ReadDB16BitFlag(qf::gCentralDbPath);
}

int Edit(const QStringList& args)
{
    if (args.size() != 1) throw UsageError{QStringLiteral("edit takes FOLDER")};
    UseCentral(args[0]);
    // A positive clerk number is the sign that the fixture was built; anything else makes the
    // command fail.
    return WriteEditProject().clerkId > 0 ? 0 : 1;
}

int Output(const QStringList& args)
{
    if (args.size() != 1) throw UsageError{QStringLiteral("output takes FOLDER")};
    UseCentral(args[0]);
    const OutputFixture fixture = WriteOutputProject();
    // Checked before printing, so a failed build gives a script no document lines to pick up.
    if (fixture.clerkId <= 0) return 1;
    // The labels are the KIND column of the output and the order here is the order of the lines,
    // so tests that read them depend on both.
    const std::pair<const char*, qint32> documents[] = {{"captured", fixture.captured},
                                                        {"cold", fixture.cold},
                                                        {"external", fixture.external},
                                                        {"film", fixture.film},
                                                        {"lost", fixture.lost}};
    for (const auto& [kind, id] : documents) Write(stdout, QStringLiteral("%1\t%2\n").arg(QLatin1String(kind)).arg(id));
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    // Nobody is there to answer: a box any builder shows ends the run with its text.
    qf::ui::ScriptedPrompts nobody;
    // Installed before any command runs. The object lives in main() itself, outside the try block,
    // so the installed pointer stays valid for the builders and the handlers alike.
    qf::ui::setPrompts(&nobody);
    try {
        // With no arguments the command is empty, matches nothing below and reaches the final
        // throw with an empty message, which prints the usage text alone.
        const QString command = args.isEmpty() ? QString() : args.takeFirst();
        if (command == QLatin1String("central")) return Central(args);
        if (command == QLatin1String("project")) return Project(args);
        if (command == QLatin1String("annote")) return Annote(args);
        if (command == QLatin1String("capture")) return Capture(args);
        if (command == QLatin1String("coldgroup")) return Cold(args);
        if (command == QLatin1String("externalgroup")) return External(args);
        if (command == QLatin1String("discqueue")) return Disc(args);
        if (command == QLatin1String("carfile")) return Film(args);
        if (command == QLatin1String("autoload")) return AutoLoad(args);
        if (command == QLatin1String("edit")) return Edit(args);
        if (command == QLatin1String("output")) return Output(args);
        throw UsageError{command.isEmpty() ? QString() : QStringLiteral("unknown command \"%1\"").arg(command)};
    } catch (const UsageError& e) {
        if (!e.message.isEmpty()) Write(stderr, QStringLiteral("qffixture: ") + e.message + u'\n');
        Write(stderr, QLatin1String(kUsage));
        return kUsageStatus;
    } catch (const qf::ui::UnexpectedPrompt& e) {
        // Reports the text of the box itself, which tells the caller what the builder would have
        // asked or announced.
        Write(stderr, QStringLiteral("qffixture: ") + e.prompt().text + u'\n');
        return 1;
    } catch (const qf::QfError& e) {
        Write(stderr, QStringLiteral("Error %1: %2\n").arg(e.number()).arg(e.description()));
        return 1;
    } catch (const std::exception& e) {
        // Catch clauses are tried in order, so this general one has to stay last; placed earlier
        // it could take errors that the handlers above report in their own form.
        Write(stderr, QStringLiteral("qffixture: ") + QString::fromUtf8(e.what()) + u'\n');
        return 1;
    }
}
