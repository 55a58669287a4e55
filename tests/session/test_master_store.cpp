// The master tables' shared reads and writes, without a window: each case runs on a table
// of the company (suppliers) and on one that every company shares (vehicle models).
#include <QtTest>

#include "fixture.h"
#include "rows.h"
#include "session/master_store.h"
#include "session/session.h"

using namespace orbisk;

namespace {

// Runs the same MasterStore cases against two table descriptions. A data row carries an index into
// kKinds; fetch turns it into the store st, and the helpers take table and column names from
// there, so a test calls fetch before anything else. Where the two kinds must behave differently,
// the expected value depends on company(). Rows are mostly added and read back by direct SQL
// helpers, so the store is not checked only against itself.
struct Kind {
    const char* tag;
    MasterStore::Table table;
};
// Table, key column, name column, and whether rows belong to a company; the tests rely on that
// last flag to choose what to expect.
const Kind kKinds[] = {
    {"company table", {"SupplierTbl", "SuppENum", "SuppName", true}},
    {"shared table", {"VehicalTypeTbl", "VehicalTypeENum", "VehicalName", false}},
};

void add_kinds()
{
    QTest::addColumn<int>("kind");
    // The bound is the number of entries in kKinds, written out here and in the other data
    // functions; a new kind needs all of them changed.
    for (int i = 0; i < 2; ++i)
        QTest::newRow(kKinds[i].tag) << i;
}

}  // namespace

class TestMasterStore : public QObject {
    Q_OBJECT

    MasterStore st;

    void fetch()
    {
        // Needs a "kind" column, so each data function has to supply one.
        QFETCH(int, kind);
        st = MasterStore(kKinds[kind].table);
    }
    bool company() const { return st.table().company_rows; }
    // Adds a row past the store's own insert. For a shared table the company argument is ignored,
    // so a row meant for "XYZ" is simply one more row.
    qint64 add(const QString& name, const QString& company = QStringLiteral("TOLO"))
    {
        test::Columns row{{st.table().name_column, name}};
        // The parameter named company hides the method, hence this->.
        if (this->company())
            row << qMakePair(QStringLiteral("CompanyCode"), QVariant(company));
        return test::add_row(st.table().table, row);
    }
    // Reads on to the end, so the recordset has no current row afterwards. Column 1 is the name in
    // the lists; column 0 is the key.
    QStringList names(data::Recordset& rs, int column = 1)
    {
        QStringList out;
        for (; !rs.eof(); rs.move_next())
            out << rs.field(column).toString();
        return out;
    }
    // Reads by key alone, without a company limit, so a row that moved to another company can
    // still be seen. Names can't be bound in SQL and are pasted in; the key is bound.
    QVariant stored(const QString& column, qint64 key)
    {
        return test::scalar(QStringLiteral("select %1 from %2 where %3 = ?").arg(column, st.table().table, st.table().key_column),
                            {key});
    }

private slots:
    void initTestCase() { test::init_test_process(); }
    void init()
    {
        test::reset_database();
        test::sign_in();
    }
    // Lifts what a_refused_write_raises set up, or later tests couldn't write.
    void cleanup() { test::allow_all(); }

    void the_list_holds_the_company_or_the_whole_table_data() { add_kinds(); }
    void the_list_holds_the_company_or_the_whole_table()
    {
        fetch();
        // Entered out of order, so the expected ASH, CEDAR shows sorting by name and not by entry.
        add(QStringLiteral("CEDAR"));
        add(QStringLiteral("ASH"));
        add(QStringLiteral("ELM"), QStringLiteral("XYZ"));
        data::Recordset rs;
        st.open_list(rs, {}, nullptr, true);
        QCOMPARE(names(rs), company() ? (QStringList{"ASH", "CEDAR"}) : (QStringList{"ASH", "CEDAR", "ELM"}));
        // The key comes first, as the lists carry it.
        st.open_list(rs);
        QVERIFY(rs.field(0).toLongLong() > 0);
    }

    void a_search_text_matches_itself_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("found");
        for (int i = 0; i < 2; ++i) {
            // In SQL LIKE, _ matches any one character: unescaped, "A_" would find A1C as well.
            QTest::addRow("%s underscore", kKinds[i].tag) << i << "A_" << QStringList{"A_C"};
            // % matches any run of characters, so an unescaped "50%" would also find "500 OFF".
            QTest::addRow("%s percent", kKinds[i].tag) << i << "50%" << QStringList{"50% OFF"};
            QTest::addRow("%s small letters", kKinds[i].tag) << i << "a" << QStringList{"A1C", "A_C"};
            QTest::addRow("%s empty", kKinds[i].tag) << i << "" << QStringList{"50% OFF", "500 OFF", "A1C", "A_C"};
            // No name holds a backslash. It must be searched for as plain text and not taken as an
            // escape.
            QTest::addRow("%s backslash", kKinds[i].tag) << i << "\\" << QStringList{};
        }
    }
    void a_search_text_matches_itself()
    {
        fetch();
        QFETCH(QString, typed);
        QFETCH(QStringList, found);
        for (const char* n : {"A_C", "A1C", "50% OFF", "500 OFF"})
            add(QString::fromLatin1(n));
        data::Recordset rs;
        st.open_list(rs, {}, &typed, true);
        QStringList listed = names(rs);
        // Sorted again in Qt's order, because the database may rank signs and digits differently.
        // The expected lists follow Qt: % before 0, 1 before _.
        listed.sort();
        QCOMPARE(listed, found);
        // Only the current row is looked at, so it is enough that it is one of the matches.
        st.open_starting(rs, typed);
        if (found.isEmpty())
            QVERIFY(rs.eof());
        else
            QVERIFY(found.contains(rs.text(st.table().name_column)));
    }

    void newest_and_by_key_data() { add_kinds(); }
    void newest_and_by_key()
    {
        fetch();
        data::Recordset rs;
        // On an empty table the newest row is simply no row, not an error.
        st.open_newest(rs);
        QVERIFY(rs.eof());
        const qint64 first = add(QStringLiteral("FIRST"));
        const qint64 mine = add(QStringLiteral("MINE"));
        const qint64 other = add(QStringLiteral("OTHER"), QStringLiteral("XYZ"));
        st.open_newest(rs);
        // OTHER has the newest key but belongs to XYZ: the company table must answer MINE, the
        // shared one OTHER.
        QCOMPARE(rs.field(st.table().key_column).toLongLong(), company() ? mine : other);
        st.open_by_key(rs, first);
        QCOMPARE(rs.text(st.table().name_column), QStringLiteral("FIRST"));
        // Another company's row by its key: within the company it is not there.
        st.open_by_key(rs, other);
        QCOMPARE(rs.eof(), company());
        // The last argument lifts the company limit, so both kinds find the row.
        st.open_by_key(rs, other, false);
        QCOMPARE(rs.text(st.table().name_column), QStringLiteral("OTHER"));
    }

    // Each typed name is tested against OAK, CAFÉ and ELM, where ELM belongs to another company if
    // the table has companies.
    void the_duplicate_test_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("except_itself");
        QTest::addColumn<bool>("whole_table");
        QTest::addColumn<bool>("taken");
        for (int i = 0; i < 2; ++i) {
            const bool shared = !kKinds[i].table.company_rows;
            QTest::addRow("%s same", kKinds[i].tag) << i << "OAK" << false << false << true;
            QTest::addRow("%s small letters", kKinds[i].tag) << i << "oak" << false << false << true;
            // Must match the stored CAFÉ, so ignoring case has to cover é as well as the plain
            // letters.
            QTest::addRow("%s beyond ASCII", kKinds[i].tag) << i << "café" << false << false << true;
            // A record saved under its own name is no duplicate: OAK's key is excepted and nothing
            // else matches.
            QTest::addRow("%s the row itself", kKinds[i].tag) << i << "oak" << true << false << false;
            // Taken only in the shared table; the row after it asks for the whole table and finds
            // ELM in both kinds.
            QTest::addRow("%s another company's", kKinds[i].tag) << i << "elm" << false << false << shared;
            QTest::addRow("%s another company's, whole table", kKinds[i].tag) << i << "elm" << false << true << true;
            QTest::addRow("%s free", kKinds[i].tag) << i << "pine" << false << false << false;
        }
    }
    void the_duplicate_test()
    {
        fetch();
        QFETCH(QString, typed);
        QFETCH(bool, except_itself);
        QFETCH(bool, whole_table);
        QFETCH(bool, taken);
        const qint64 oak = add(QStringLiteral("OAK"));
        add(QStringLiteral("CAFÉ"));
        add(QStringLiteral("ELM"), QStringLiteral("XYZ"));
        // A key of 0 excepts no row.
        QCOMPARE(st.taken(st.table().name_column, {typed}, except_itself ? oak : 0, whole_table), taken);
    }

    void insert_rewrite_and_remove_data() { add_kinds(); }
    void insert_rewrite_and_remove()
    {
        fetch();
        const QString& name = st.table().name_column;
        MasterStore::Row row;
        // Only the name is set; the company code checked below is filled in by insert.
        row.set(name, QStringLiteral("NEW"));
        const qint64 key = st.insert(row);
        QCOMPARE(stored(name, key).toString(), QStringLiteral("NEW"));
        if (company())
            QCOMPARE(stored(QStringLiteral("CompanyCode"), key).toString(), QStringLiteral("TOLO"));
        // Moves the row to another company, so the rewrite below can be seen to write the
        // signed-in company back.
        if (company())
            test::execute(QStringLiteral("update SupplierTbl set CompanyCode = 'XYZ' where SuppENum = ?"), {key});
        // A rewrite never writes the key, even when the row names it.
        data::Recordset rs;
        // Opened without the company limit, since the row now belongs to XYZ and would not be
        // found otherwise.
        st.open_by_key(rs, key, false);
        MasterStore::Row changed;
        // A wrong key on purpose: had it been written, stored() would find nothing under the old
        // key.
        changed.set(st.table().key_column, key + 100);
        changed.set(name, QStringLiteral("CHANGED"));
        st.rewrite(rs, changed);
        QCOMPARE(stored(name, key).toString(), QStringLiteral("CHANGED"));
        if (company())
            QCOMPARE(stored(QStringLiteral("CompanyCode"), key).toString(), QStringLiteral("TOLO"));
        // A row gone meanwhile.
        test::execute(QStringLiteral("delete from %1").arg(st.table().table));
        try {
            st.rewrite(rs, changed);
            QFAIL("a rewrite of a vanished row went through");
        } catch (const data::DbError& e) {
            // A vanished row has its own kind, so callers can tell it from a write that was
            // refused.
            QCOMPARE(e.kind(), data::DbError::Kind::RowVanished);
        }
        const qint64 again = st.insert(row);
        st.open_by_key(rs, again);
        // Removes the row the recordset stands on; the table was emptied above, so the count must
        // drop to 0.
        st.remove(rs);
        QCOMPARE(test::scalar(QStringLiteral("select count(*) from %1").arg(st.table().table)).toInt(), 0);
    }

    void a_refused_write_raises_data() { add_kinds(); }
    void a_refused_write_raises()
    {
        fetch();
        const qint64 key = add(QStringLiteral("OAK"));
        // Refused only after the row is in, and only for updates, so that nothing but the rewrite
        // can fail.
        test::refuse(st.table().table, QStringLiteral("update"));
        data::Recordset rs;
        st.open_by_key(rs, key);
        MasterStore::Row row;
        row.set(st.table().name_column, QStringLiteral("PINE"));
        QVERIFY_THROWS_EXCEPTION(data::DbError, st.rewrite(rs, row));
        // Besides raising the error, the failed write must leave the old name in place.
        QCOMPARE(stored(st.table().name_column, key).toString(), QStringLiteral("OAK"));
    }
};

// Supplies main(); the moc output is included below because the test class lives in this .cpp.
QTEST_MAIN(TestMasterStore)
#include "test_master_store.moc"
