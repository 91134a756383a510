// The global search over three projects: the fields they share, the hit test over text and other
// columns, a field of its own choosing, and documents that only their security levels may see.
#include "core/rights.h"
#include "fixtures/central_db_fixture.h"
#include "search/globalsearch.h"
#include "search/search_rows.h"
#include <QFile>
#include <gtest/gtest.h>

namespace {

using namespace searchtest;
using qf::jet::Value;

// Project ids, which the expected strings repeat after the name, as in "ORDERS=1".
constexpr qint32 kOrders = 1, kInvoices = 2, kLetters = 3, kNoFields = 4, kFlags = 5;
// User ids. The lists of members and levels below hold such numbers between dashes, so "-2-" names
// JOE and "-3-" names CLERKS.
constexpr qint32 kJoe = 2, kClerks = 3;

Value Date(int y, int m, int d) { return Value::date(qf::jet::serialFromParts(y, m, d)); }

// Builds five projects: three that share some fields, BLANK without fields and FLAGS with a
// Boolean field alone. All but BLANK start with one document. Make records each project's fields
// in fields_, and Row reads them to fill a document, so Make has to run before Row for the same
// project.
class GlobalSearch : public qftest::CentralDbTest {
protected:
    void SetUp() override
    {
        CentralDbTest::SetUp();
        const FieldDef customer{qf::ftText, QStringLiteral("CUSTOMER")}, paid{qf::ftBoolean, QStringLiteral("PAID")},
            shipped{qf::ftDate, QStringLiteral("SHIPPED")}, account{qf::ftText, QStringLiteral("ACCOUNT")};
        // AMOUNT differs in type, SHIPPED in position, Customer in letter case.
        Make(kOrders, QStringLiteral("ORDERS"),
             {{1, customer}, {2, {qf::ftNumber, QStringLiteral("AMOUNT")}}, {3, paid}, {4, shipped}, {6, account}});
        Make(kInvoices, QStringLiteral("INVOICES"),
             {{1, customer}, {2, {qf::ftCurrency, QStringLiteral("AMOUNT")}}, {3, paid}, {5, shipped}, {6, account}});
        Make(kLetters, QStringLiteral("LETTERS"),
             {{1, {qf::ftText, QStringLiteral("Customer")}}, {3, paid}, {4, shipped}, {6, account}});
        Make(kNoFields, QStringLiteral("BLANK"), {});
        Make(kFlags, QStringLiteral("FLAGS"), {{3, paid}});

        // Row gives the columns neutral values first; those that a search should find are then
        // overwritten. AMOUNT 12345 is there for the search for "234", and the date for
        // "1/2/2003".
        IndexRow order = Row(kOrders, 1, QStringLiteral("SMITH & SONS"));
        order.values[2] = Value::integer(12345);
        order.values[4] = Date(2003, 1, 2);
        AddIndexRow(kOrders, 1, order);
        IndexRow invoice = Row(kInvoices, 1, QStringLiteral("JONES"));
        invoice.values[2] = Value::currency(10.5);
        invoice.values[6] = Value::text(QStringLiteral("O'BRIEN"));
        AddIndexRow(kInvoices, 3, invoice);
        AddIndexRow(kLetters, 10, Row(kLetters, 7, QStringLiteral("SMITHERS")));
        // This document's only value is False, so a search for "FALSE" would list FLAGS if Boolean
        // fields were searched.
        AddIndexRow(kFlags, 1, Row(kFlags, 1, {}));
    }

    void Make(qint32 projId, const QString& name, const ProjectFields& fields)
    {
        MakeProject(projId, name, fields);
        fields_[projId] = fields;
    }

    // A document of the project: `customer` in field 1 where it has one, and a value in every
    // other field that none of the searched texts matches.
    IndexRow Row(qint32 projId, qint32 id, const QString& customer, const QString& secureList = {})
    {
        IndexRow row{id, {}, secureList, std::nullopt};
        // The search finds a text anywhere inside a value, so a new case must avoid texts
        // contained in these fillers, such as "0", "-" or "5/6". Otherwise nearly any document
        // would be a hit.
        for (const auto& [n, f] : fields_[projId]) {
            if (f.type == qf::ftText)
                row.values[n] = Value::text(n == 1 ? customer : QStringLiteral("-"));
            else if (f.type == qf::ftBoolean)
                row.values[n] = Value::boolean(false);
            else if (f.type == qf::ftDate)
                row.values[n] = Date(2001, 5, 6);
            else
                row.values[n] = Value::integer(0);
        }
        return row;
    }

    // Field 0 stands for a search of all fields; a positive number sets the query's flag for a
    // specific field as well. The test run must complete, so cases that expect an abort or no
    // remaining project call FindProjectsWithHits themselves.
    QStringList Found(const QString& text, const QList<qint32>& projects = {kOrders, kInvoices, kLetters, kNoFields, kFlags},
                      qint32 field = 0)
    {
        const qf::ProjectHits found = qf::FindProjectsWithHits({projects, field > 0, field, text});
        EXPECT_TRUE(found.completed) << qPrintable(text);
        QStringList names;
        for (const auto& h : found.hits) names << h.name + QLatin1Char('=') + QString::number(h.projId);
        return names;
    }

    std::map<qint32, ProjectFields> fields_;

    void LogInAsJoe()
    {
        // JOE is no administrator and is also a member of CLERKS, whose list is "-2-". He can
        // therefore be let in by a level that names him or by one that names the group.
        AddUser(kJoe, QStringLiteral("JOE"), QStringLiteral("PW"), 0);
        AddUser(kClerks, QStringLiteral("CLERKS"), QString(), -1, QStringLiteral("-2-"));
        qf::CurrentUser = {QStringLiteral("JOE"), kJoe, false};
    }
};

TEST_F(GlobalSearch, OnlyFieldsOfTheSamePositionTypeAndNameAreCommon)
{
    // A field counts only if each chosen project has it at the same position with the same type
    // and the same spelling. ORDERS and INVOICES thus lose AMOUNT, which is Number in one and
    // Currency in the other, and SHIPPED, which stands at 4 and at 5. The list is sorted by name,
    // not by position.
    const struct {
        QList<qint32> chosen;
        const char* fields;
    } cases[] = {
        {{kOrders, kInvoices}, "ACCOUNT=6;CUSTOMER=1;PAID=3"},
        {{kOrders, kLetters}, "ACCOUNT=6;PAID=3;SHIPPED=4"},
        {{kOrders, kInvoices, kLetters}, "ACCOUNT=6;PAID=3"},
        {{kOrders, kNoFields}, ""},
        {{kOrders, 98}, "ACCOUNT=6;AMOUNT=2;CUSTOMER=1;PAID=3;SHIPPED=4"}, // a project since removed does not count
    };
    for (const auto& c : cases) {
        const qf::CommonFieldList list = qf::FillCommonFieldList(c.chosen);
        QStringList fields;
        for (const auto& f : list.fields) fields << f.name + QLatin1Char('=') + QString::number(f.position);
        EXPECT_EQ(fields.join(QLatin1Char(';')), QLatin1String(c.fields)) << c.chosen.size() << " " << c.chosen.last();
        // Projects without a common field still count as found, which sets an empty list apart
        // from the case below, where no chosen project exists.
        EXPECT_TRUE(list.projectsFound && list.completed);
    }
    const qf::CommonFieldList gone = qf::FillCommonFieldList({98, 99});
    EXPECT_FALSE(gone.projectsFound);
    EXPECT_TRUE(gone.fields.empty());
}

TEST_F(GlobalSearch, AllFieldsAreSearchedButBooleanOnesAndHitsComeSortedByName)
{
    // An administrator sees documents whatever their levels, so the results here depend on the
    // matching alone.
    qf::CurrentUser = {QStringLiteral("ADMIN"), 1, true};
    // "SMITH" also finds SMITHERS and "234" finds 12345, since a part of the value is enough. The
    // "&" in "SMITH & SONS" is a plain character here, not the operator it is in the criteria
    // boxes.
    const struct {
        const char* text;
        const char* found;
    } cases[] = {
        {"SMITH", "LETTERS=3;ORDERS=1"},
        {"234", "ORDERS=1"},       // a Number column
        {"10.5", "INVOICES=2"},    // a Currency column
        {"1/2/2003", "ORDERS=1"},  // a Date column
        {"FALSE", ""},             // every PAID is False, yet no project is listed for it
        {"O'BRIEN", "INVOICES=2"}, // an apostrophe stays a character of the value
        {"S?ITH", ""},             // so do the pattern characters
        {"SMITH & SONS", "ORDERS=1"},
        {"NOWHERE", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Found(QLatin1String(c.text)).join(QLatin1Char(';')), QLatin1String(c.found)) << c.text;
}

TEST_F(GlobalSearch, ASpecificFieldIsTheOnlyOneSearched)
{
    qf::CurrentUser = {QStringLiteral("ADMIN"), 1, true};
    const QList<qint32> chosen{kOrders, kInvoices, kLetters};
    EXPECT_EQ(Found(QStringLiteral("JONES"), chosen, 1), QStringList{"INVOICES=2"});
    // Field 6 of the JONES invoice holds O'BRIEN, so the name in field 1 must not count.
    EXPECT_TRUE(Found(QStringLiteral("JONES"), chosen, 6).isEmpty());
    EXPECT_EQ(Found(QStringLiteral("BRIEN"), chosen, 6), QStringList{"INVOICES=2"});
}

TEST_F(GlobalSearch, AProjectIsListedOnlyForAHitTheUserMaySee)
{
    LogInAsJoe();
    // A document's secure list names levels, and a level names the users and groups it lets in. A
    // level counts only in the project it belongs to, so the same "-4-" opens a document of
    // LETTERS to JOE but not one of ORDERS.
    AddLevel(4, kLetters, QStringLiteral("-2-"));  // JOE's own level in LETTERS
    AddLevel(5, kOrders, QString());               // nobody's
    AddLevel(6, kInvoices, QStringLiteral("-3-")); // his group's
    AddIndexRow(kLetters, 1, Row(kLetters, 20, QStringLiteral("SEALED"), QStringLiteral("-4-")));
    AddIndexRow(kOrders, 2, Row(kOrders, 20, QStringLiteral("SEALED"), QStringLiteral("-4-"))); // level 4 is not ORDERS'
    AddIndexRow(kInvoices, 1, Row(kInvoices, 20, QStringLiteral("GROUPED"), QStringLiteral("-6-")));
    AddIndexRow(kOrders, 1, Row(kOrders, 21, QStringLiteral("CLASSIFIED"), QStringLiteral("-5-")));
    // "-0-" names no level that exists, and JOE is expected to find this document just as the
    // administrator does.
    AddIndexRow(kLetters, 2, Row(kLetters, 21, QStringLiteral("NO LEVEL"), QStringLiteral("-0-")));
    // Many hidden rows, then one that anybody may see.
    for (qint32 id = 30; id < 160; ++id)
        AddIndexRow(kOrders, 3, Row(kOrders, id, QStringLiteral("ARCHIVE"), QStringLiteral("-5-")));
    AddIndexRow(kOrders, 3, Row(kOrders, 200, QStringLiteral("ARCHIVE")));
    // Level 5 belongs to ORDERS, so in INVOICES it lets JOE in nowhere; only the administrator
    // gets INVOICES for "ARCHIVE".
    AddIndexRow(kInvoices, 3, Row(kInvoices, 30, QStringLiteral("ARCHIVE"), QStringLiteral("-5-")));

    qf::CurrentProject.gProjID = kOrders;
    qf::CurrentProject.gProjName = QStringLiteral("ORDERS");
    // The open project's rights include level 5, which would reveal CLASSIFIED if the search used
    // them. It has to work out the user's levels for each project and leave these globals
    // unchanged.
    qf::CurrentRights = {QStringLiteral("10000000000000000000000000"), QStringLiteral("-5-")};

    const struct {
        const char* text;
        const char* joe;
        const char* admin;
    } cases[] = {
        {"SEALED", "LETTERS=3", "LETTERS=3;ORDERS=1"},
        {"GROUPED", "INVOICES=2", "INVOICES=2"},
        {"CLASSIFIED", "", "ORDERS=1"}, // not even with level 5 in the open project's rights
        {"NO LEVEL", "LETTERS=3", "LETTERS=3"},
        {"ARCHIVE", "ORDERS=1", "INVOICES=2;ORDERS=1"},
    };
    for (const auto& c : cases) {
        // The flag is set before each run because the administrator run of the previous case
        // leaves it true.
        qf::CurrentUser.gUserAdmin = false;
        EXPECT_EQ(Found(QLatin1String(c.text)).join(QLatin1Char(';')), QLatin1String(c.joe)) << c.text;
        qf::CurrentUser.gUserAdmin = true;
        EXPECT_EQ(Found(QLatin1String(c.text)).join(QLatin1Char(';')), QLatin1String(c.admin)) << c.text;
    }
    // The open project's records are as they were.
    EXPECT_EQ(qf::CurrentProject.gProjName, QStringLiteral("ORDERS"));
    EXPECT_EQ(qf::CurrentProject.gProjID, kOrders);
    EXPECT_EQ(qf::CurrentRights.gSecLevels, QStringLiteral("-5-"));
}

TEST_F(GlobalSearch, AnAbortedProjectEndsTheTestWithTheHitsFoundSoFar)
{
    qf::CurrentUser = {QStringLiteral("ADMIN"), 1, true};
    // INVOICES comes between ORDERS and LETTERS, which both hold the text.
    ASSERT_TRUE(QFile::remove(qf::db::ProjectFilePath(qf::gCentralDbPath, QStringLiteral("INDX"), kInvoices)));
    // A single answer is enough: the missing file of INVOICES brings one message, and Abort ends
    // the search there.
    prompts.answer(qf::ui::vbAbort);

    const qf::ProjectHits found = qf::FindProjectsWithHits({{kOrders, kInvoices, kLetters}, false, 0, QStringLiteral("SMITH")});
    EXPECT_FALSE(found.completed);
    // ORDERS was searched before the abort and stays in the result. LETTERS holds SMITHERS but
    // comes after INVOICES in the chosen order, so it is not reached.
    ASSERT_EQ(found.hits.size(), 1u);
    EXPECT_EQ(found.hits[0].name, QStringLiteral("ORDERS"));
    ASSERT_EQ(prompts.messageTexts().size(), 1);
    EXPECT_TRUE(prompts.messageTexts()[0].startsWith(QStringLiteral("Error 3024: ")));
}

TEST_F(GlobalSearch, NoChosenProjectLeftGivesNoHits)
{
    // An empty list alone does not tell this case from a search without matches; completed does,
    // being false here and true there.
    const qf::ProjectHits found = qf::FindProjectsWithHits({{98, 99}, false, 0, QStringLiteral("SMITH")});
    EXPECT_FALSE(found.completed);
    EXPECT_TRUE(found.hits.empty());
}

} // namespace
