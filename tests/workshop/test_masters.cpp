// The workshop's master windows (supplier products, vehicles, vehicle models, jobs): one
// table of cases run on each — add, a duplicate in another letter case, update, a refused
// update, delete, search and a list pick — and what each of them does of its own.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

#include "fixture.h"
#include "lists.h"
#include "rows.h"
#include "platform/ui/registry.h"
#include "platform/ui/twips.h"
#include "session/MDIForm1.h"
#include "session/session.h"
#include "ui_driver.h"

using namespace orbisk;
using test::child;

namespace {

// One workshop master: its window and table, the column its list shows first (upper-cased,
// one row's only), the column its search matches, and its texts.
struct Master {
    // The name the window is opened by, through the registry. It also names the test's data rows,
    // and is() compares it to tell the four masters apart.
    const char* window;
    const char* table;
    // The column with the row's number. add_row() returns this number and stored() finds a row by
    // it, and the largest one is taken as the newest row.
    const char* key;
    // The box that shows the number of the row on show. It is empty when no row is on show, and
    // the tests read it to learn which row the window has loaded.
    const char* entry_box;
    const char* listed;      // the list's first column
    const char* listed_box;
    // For products and jobs this is another column than the listed one (ProdName beside ProdCode).
    // For vehicles and vehicle models it is the same column, so a test that searches has to store
    // its values differently for the two kinds.
    const char* searched;    // the column the search box matches
    // True for the products alone here. It decides whether another company's rows are expected in
    // the list, and whether the same code may be stored a second time for another company.
    bool company;            // rows of the company (else shared by every company)
    const char* not_found;
    const char* exists;          // Save of a listed value another row has
    // A list, because the vehicle window answers a refused update with two boxes, one after the
    // other, where the other three windows show one. The order of the texts is the order in which
    // the boxes appear.
    QStringList exists_update;   // Update of one
    const char* added;
    const char* updated;
    QStringList update_failed;   // a write the database refuses
    const char* ask_delete;
};
// Tests of a single window pick their master by position: 0 for products, 1 for vehicles and 3 for
// jobs. A new or moved entry shifts those numbers. The texts are compared character by character,
// so the doubled and trailing spaces count and must be the same as those the windows show.
const Master kMasters[] = {
    {"FrmSupplierProduct", "ProductTbl", "ProdENum", "txtProdENum", "ProdCode", "txtProdCode", "ProdName", true,
     "Product Not Found", "Product Code already exist", {"Product Code already exist"}, "Product added succussfully",
     "Product updated succussfully", {"uk"}, "Are you sure  you want to delete Product"},
    {"frmVehical", "VehicalTbl", "VehicalENum", "txtVehicalENum", "RegNo", "txtRegNo", "RegNo", false, "Vehical Not Found",
     "Registration Number already exits", {"uk ", "Vehical number should be unique"}, "Vehical added succussfully", "Data update",
     {"uk ", "Vehical number should be unique"}, "Are you sure  you want to delete Vehical "},
    {"frmVehicalType", "VehicalTypeTbl", "VehicalTypeENum", "txtVehicalTypeENum", "VehicalName", "txtVehicalName",
     "VehicalName", false, "Vehical Type Not Found", "Vehical Name already exits", {"Vehical Name already exits"},
     "Vehical type added succussfully", "Vehical Type updated succussfully", {"uk"},
     "Are you sure  you want to vehical model "},
    {"frmJobList", "JobTbl", "JobENum", "txtJobENum", "JobCode", "txtJobCode", "JobDesc", false, "Job Not Found",
     "Job Code already exits. Please Enter Another Job Code Number",
     {"Job Code already exits. Please Enter Another Job Code Number"}, "Job added succussfully",
     "Job List updated succussfully", {"uk"}, "Are you sure  you want to delete Job "},
};

// The tables hold plain char pointers while Qt's lookups and comparisons want QString. Going
// through UTF-8 keeps texts outside ASCII intact too.
QString s(const char* t) { return QString::fromUtf8(t); }

// Where the controls of a window stand, in twips inside the control named by `in` (the
// window itself when empty). A width of 0: a label as wide as its caption.
struct Place {
    // Several entries may share one place. In Frame2 the buttons cmdAdd, cmdSave and cmdUpdate all
    // stand at 120, 360, and cmdEdit and cmdCancel at 1800, 360. That works because each mode
    // shows just one button of such a group, which mode() checks.
    const char* window;
    const char* control;
    const char* in;
    int left, top, width, height;
};
// Positions count from the named parent and not from the window. cmdAdd at left 120 in Frame2,
// which is at 120 in frame_main, which is at 360 in the window, stands 600 twips from the window's
// left edge. The test also checks that the named control is the direct parent.
const Place kPlaces[] = {
    {"frmJobList", "frame_main", "", 360, 600, 8775, 7815},
    {"frmJobList", "Label16", "", 4920, 120, 0, 0},
    {"frmJobList", "Label2", "frame_main", 1680, 240, 0, 0},
    {"frmJobList", "txtJobENum", "frame_main", 2880, 240, 1575, 405},
    {"frmJobList", "Label3", "frame_main", 1560, 840, 0, 0},
    {"frmJobList", "txtJobCode", "frame_main", 2880, 840, 3375, 405},
    {"frmJobList", "Label13", "frame_main", 1560, 1440, 0, 0},
    {"frmJobList", "txtJobDesc", "frame_main", 2880, 1440, 3375, 405},
    {"frmJobList", "Label4", "frame_main", 1560, 2040, 0, 0},
    {"frmJobList", "cmbJobType", "frame_main", 2880, 2040, 3375, 360},
    {"frmJobList", "Label10", "frame_main", 1560, 2640, 0, 0},
    {"frmJobList", "txtAmount", "frame_main", 2880, 2640, 3375, 405},
    {"frmJobList", "Label1", "frame_main", 1560, 3360, 0, 0},
    {"frmJobList", "txtNarration", "frame_main", 2880, 3240, 3375, 1485},
    {"frmJobList", "Frame2", "frame_main", 120, 6600, 8535, 1095},
    {"frmJobList", "cmdAdd", "Frame2", 120, 360, 1695, 495},
    {"frmJobList", "cmdSave", "Frame2", 120, 360, 1695, 495},
    {"frmJobList", "cmdUpdate", "Frame2", 120, 360, 1695, 495},
    {"frmJobList", "cmdEdit", "Frame2", 1800, 360, 1695, 495},
    {"frmJobList", "cmdCancel", "Frame2", 1800, 360, 1695, 495},
    {"frmJobList", "cmdDelete", "Frame2", 3480, 360, 1695, 495},
    {"frmJobList", "cmdClose", "Frame2", 5160, 360, 1695, 495},
    {"frmJobList", "cmdSearch", "Frame2", 6840, 360, 1695, 495},
    {"frmJobList", "Label9", "", 9480, 720, 0, 0},
    {"frmJobList", "txtSearch", "", 10680, 600, 3615, 480},
    {"frmJobList", "ListView1", "", 9360, 1080, 4935, 7335},

    {"frmVehicalType", "frame_main", "", 360, 600, 8775, 5655},
    {"frmVehicalType", "Label16", "", 4920, 120, 0, 0},
    {"frmVehicalType", "Label2", "frame_main", 1200, 360, 0, 0},
    {"frmVehicalType", "txtVehicalTypeENum", "frame_main", 2880, 360, 2295, 405},
    {"frmVehicalType", "Label3", "frame_main", 1200, 960, 0, 0},
    {"frmVehicalType", "txtVehicalName", "frame_main", 2880, 990, 3495, 405},
    {"frmVehicalType", "Label1", "frame_main", 1200, 1680, 0, 0},
    {"frmVehicalType", "txtManufacturer", "frame_main", 2880, 1680, 3495, 405},
    {"frmVehicalType", "Frame2", "frame_main", 120, 4440, 8535, 1095},
    {"frmVehicalType", "cmdAdd", "Frame2", 120, 360, 1695, 495},
    {"frmVehicalType", "cmdSave", "Frame2", 120, 360, 1695, 495},
    {"frmVehicalType", "cmdUpdate", "Frame2", 120, 360, 1695, 495},
    {"frmVehicalType", "cmdEdit", "Frame2", 1800, 360, 1695, 495},
    {"frmVehicalType", "cmdCancel", "Frame2", 1800, 360, 1695, 495},
    {"frmVehicalType", "cmdDelete", "Frame2", 3480, 360, 1695, 495},
    {"frmVehicalType", "cmdClose", "Frame2", 5160, 360, 1695, 495},
    {"frmVehicalType", "cmdSearch", "Frame2", 6840, 360, 1695, 495},
    {"frmVehicalType", "txtSearch", "", 9360, 600, 3615, 480},
    {"frmVehicalType", "ListView1", "", 9360, 1080, 3615, 5175},

    {"frmVehical", "frame_main", "", 360, 600, 8775, 7815},
    {"frmVehical", "cmdCustomer", "frame_main", 6480, 6000, 2175, 525},
    {"frmVehical", "cmdVehicalName", "frame_main", 6480, 6000, 2175, 525},
    {"frmVehical", "txtSearch", "", 9480, 600, 3615, 480},
    {"frmVehical", "ListView1", "", 9480, 1080, 3615, 7335},

    {"FrmSupplierProduct", "frame_main", "", 360, 600, 8775, 7815},
    {"FrmSupplierProduct", "ListView1", "", 9480, 1080, 4860, 7335},
};

// The fonts the windows give their labels and boxes (empty: the window's own).
struct FontRule {
    // One rule covers a group of controls in one window. The data function makes a test row of
    // each control, so a failure names the control and not just the group.
    const char* window;
    QStringList controls;
    double points;
};
// Every control listed here is expected to be bold as well. The test checks that for all of them,
// so a control with a regular weight cannot be added without changing the test.
const FontRule kFonts[] = {
    {"frmJobList", {"Label16", "Label2", "Label3", "Label13", "Label4", "Label10", "Label1", "Label9"}, 12},
    {"frmJobList", {"txtJobENum", "txtJobCode", "txtJobDesc", "cmbJobType", "txtAmount", "txtNarration", "txtSearch"}, 9.75},
    {"frmVehicalType",
     {"Label16", "Label2", "Label3", "Label1", "txtVehicalTypeENum", "txtVehicalName", "txtManufacturer", "txtSearch"},
     12},
};


// The data function shared by the tests that run once on each master. It hands over the position
// in kMasters, which fetch() turns back into the entry. The count of 4 has to follow the table: a
// fifth master would not be run until it is raised here and in the data functions with their own
// loops.
void add_masters()
{
    QTest::addColumn<int>("master");
    for (int i = 0; i < 4; ++i)
        QTest::newRow(kMasters[i].window) << i;
}

}  // namespace

// Each test chooses its master first, by fetch() or by setting m, then stores its rows, and then
// opens the window. The order matters: add_row(), count() and the box helpers all read m, the box
// helpers also need w, and a row stored after opening is not on show until the window loads again.
class TestWorkshopMasters : public QObject {
    Q_OBJECT

    const Master* m = nullptr;
    // The window under test, set by open() or directly by a test. The helpers look controls up in
    // it at every call and keep no pointers to them, so they work on whichever window the test
    // opened last.
    QWidget* w = nullptr;
    // Set only by the test that moves between the vehicle window and those it opens.
    // back_to_vehicles() needs it, and w as well.
    MDIForm1* main_ = nullptr;

    // The user clicks the vehicle window: it comes forward with the focus where it was.
    void back_to_vehicles()
    {
        // A window opened in the main window's area sits inside a QMdiSubWindow, which is
        // therefore its parent widget. The area activates that frame and not the window in it.
        main_->area()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(w->parentWidget()));
        test::settle();
    }
    // QFETCH reads the current data row, so this works just in tests whose data function has a
    // "master" column of type int. The others set m themselves.
    void fetch()
    {
        QFETCH(int, master);
        m = &kMasters[master];
    }
    // Compares the characters and not the pointers. Two equal literals need not share an address,
    // so a plain == on the char pointers could fail.
    bool is(const char* window) const { return QLatin1String(m->window) == QLatin1String(window); }
    // The getters below all come through here or through child() in the same way. The name is the
    // control's object name, and a wrong type for it finds nothing.
    QLineEdit* box(const char* n) { return child<QLineEdit>(w, s(n)); }
    QLineEdit* entry() { return box(m->entry_box); }
    QLineEdit* listed() { return box(m->listed_box); }
    QLineEdit* search() { return box("txtSearch"); }
    QTreeWidget* list() { return child<QTreeWidget>(w, QStringLiteral("ListView1")); }
    QPushButton* button(const char* n) { return child<QPushButton>(w, s(n)); }
    // Works out the window's mode from what a user could see: which buttons are shown and whether
    // the listed box can be typed in. The test has no access to the window's own state, and any
    // combination that belongs to no mode comes back as "mixed", so a half-finished switch fails
    // the comparison.
    QString mode()
    {
        // isHidden() tells whether the button itself was hidden. isVisible() would also be false
        // for a shown button whose window or frame is not on screen.
        auto shown = [this](const char* n) { return !button(n)->isHidden(); };
        if (!shown("cmdClose") || !shown("cmdSearch"))
            return QStringLiteral("Close or Search hidden");
        // Browse needs the listed box disabled as well as the right buttons. With the same buttons
        // and the box open for typing, the result is "mixed".
        if (shown("cmdAdd") && shown("cmdEdit") && shown("cmdDelete") && !shown("cmdSave") && !shown("cmdUpdate") &&
            !shown("cmdCancel") && !listed()->isEnabled())
            return QStringLiteral("browse");
        // Adding and editing both show cmdCancel and open the listed box. What separates them is
        // whether Save or Update is the button on show.
        if (shown("cmdSave") && shown("cmdCancel") && !shown("cmdAdd") && !shown("cmdUpdate") && listed()->isEnabled())
            return QStringLiteral("adding");
        if (shown("cmdUpdate") && shown("cmdCancel") && !shown("cmdAdd") && !shown("cmdSave") && listed()->isEnabled())
            return QStringLiteral("editing");
        return QStringLiteral("mixed");
    }

    // A row as another workstation stored it: the listed value, and the searched one.
    qint64 add_row(const QString& listed_value, const QString& searched = {}, const QString& company = QStringLiteral("TOLO"))
    {
        // Without a searched value one is made from the listed value, so "AB1" gives "AB1 X".
        // Different listed values thus get different names or descriptions, which the product and
        // job tables require. Vehicles and vehicle models drop this value, since their listed
        // column is the searched one.
        const QString other = searched.isEmpty() ? listed_value + QStringLiteral(" X") : searched;
        // Written straight to the table, past the window's checks and its capitals. Callers
        // therefore store the value exactly as they pass it, and the database's own refusal
        // reaches them as an exception.
        test::Columns row{{s(m->listed), listed_value}};
        if (is("FrmSupplierProduct"))
            row << qMakePair(QStringLiteral("ProdName"), QVariant(other)) << qMakePair(QStringLiteral("ProdType"), QVariant("Mechanical"))
                << qMakePair(QStringLiteral("CompanyCode"), QVariant(company));
        else if (is("frmVehical"))
            row << qMakePair(QStringLiteral("CustName"), QVariant("OWNER")) << qMakePair(QStringLiteral("VehicalName"), QVariant("MODEL"));
        else if (is("frmVehicalType"))
            row << qMakePair(QStringLiteral("Manufacturer"), QVariant("MAKER"));
        else
            row << qMakePair(QStringLiteral("JobDesc"), QVariant(other)) << qMakePair(QStringLiteral("JobType"), QVariant("Mechanic"));
        // The returned number is the one the entry box shows for this row, so tests compare the
        // two directly.
        return test::add_row(s(m->table), row);
    }
    // What a save needs besides the listed box (in adding mode).
    void fill_rest(const QString& listed_value)
    {
        // Name and description are built from the listed value, for the same reason as in
        // add_row(): two adds with different codes must not clash on the second column. The
        // product type has to be chosen from the list, where init() has put Mechanical.
        if (is("FrmSupplierProduct")) {
            test::type(box("txtProdName"), listed_value + QStringLiteral(" name"));
            test::choose(child<QComboBox>(w, QStringLiteral("cmbProdType")), QStringLiteral("Mechanical"));
        } else if (is("frmVehical")) {
            // Owner and model are typed and not picked, and no customer or model of that name is
            // stored. The vehicle window accepts this, as vehicle_checks() shows for the owner.
            test::type(child<QComboBox>(w, QStringLiteral("cmbCustName")), QStringLiteral("Owner"));
            test::type(child<QComboBox>(w, QStringLiteral("cmbVehicalName")), QStringLiteral("Model"));
        } else if (is("frmVehicalType")) {
            test::type(box("txtManufacturer"), QStringLiteral("maker"));
        } else {
            test::type(box("txtJobDesc"), listed_value + QStringLiteral(" desc"));
        }
    }
    // Goes the user's way from Add to Save and checks nothing, so that it serves both the adds
    // that succeed and those that are refused. The caller judges by the messages, the mode and the
    // table.
    void add(const QString& listed_value)
    {
        test::click(button("cmdAdd"));
        test::type(listed(), listed_value);
        fill_rest(listed_value);
        test::click(button("cmdSave"));
    }
    QVariant stored(const QString& column, qint64 key)
    {
        // Column and table names cannot be bound as parameters, so they are put into the text,
        // while the number is bound. A row that is gone gives an invalid value, which the delete
        // test relies on to see whether the row still exists.
        return test::scalar(QStringLiteral("select %1 from %2 where %3 = ?").arg(column, s(m->table), s(m->key)), {key});
    }
    // Counts the rows of every company, including those the window does not list. The expected
    // numbers in the product tests include the other company's row.
    int count() { return test::scalar(QStringLiteral("select count(*) from %1").arg(s(m->table))).toInt(); }
    // For tests that start from a quiet window: messages shown while opening do not count among
    // those compared later. A test that wants the opening messages calls test::open() instead, as
    // the one for an empty table does.
    void open() { w = test::open_at_rest(s(m->window)); }

private slots:
    void initTestCase() { test::init_test_process(); }
    // Runs before each data row, so each one starts from a fresh database and a new sign-in. The
    // product type must be there before the window opens, because its type box is filled from that
    // table and the tests choose Mechanical from it.
    void init()
    {
        test::reset_database();
        test::sign_in();
        test::add_row(QStringLiteral("ProductTypeTbl"), {{"ProdType", "Mechanical"}, {"CompanyCode", "TOLO"}});
        // The previous test's windows are closed by now. Clearing the pointers keeps a test that
        // forgets to open a window from using one that no longer exists.
        w = nullptr;
        main_ = nullptr;
    }
    // Runs after a failed test too, where a failed comparison has left the function early. Lifting
    // the refused writes and closing the windows must therefore be done here and not at the end of
    // a test, or the next one would inherit them.
    void cleanup()
    {
        test::allow_all();
        test::close_windows();
    }

    void opening_lists_and_shows_the_newest_data() { add_masters(); }
    // The other company's row is stored between the two of TOLO, the company the tests sign in to.
    // For products ZZ9 must be missing from the list, while the other three tables have no company
    // and show all three rows.
    void opening_lists_and_shows_the_newest()
    {
        fetch();
        add_row(QStringLiteral("AB1"));
        const qint64 elsewhere = add_row(QStringLiteral("ZZ9"), {}, QStringLiteral("XYZ"));
        const qint64 newest = add_row(QStringLiteral("CD2"));
        open();
        QStringList shown = test::list_texts(list());
        // The order of the rows in the list is not part of this check, so both sides are compared
        // sorted.
        shown.sort();
        // Rows without a company column are every company's.
        QCOMPARE(shown, m->company ? (QStringList{"AB1", "CD2"}) : (QStringList{"AB1", "CD2", "ZZ9"}));
        // The window opens on the row with the highest number among those it may show. For the
        // shared tables that is the larger of the two numbers, so the test does not depend on
        // which row received it.
        QCOMPARE(entry()->text(), QString::number(m->company ? newest : qMax(newest, elsewhere)));
        QCOMPARE(mode(), QStringLiteral("browse"));
        // The entry number is the row's identity and cannot be typed over in browse mode.
        QVERIFY(!entry()->isEnabled());
    }

    void opening_an_empty_table_data() { add_masters(); }
    void opening_an_empty_table()
    {
        fetch();
        // Opened with test::open() because the not-found message that appears during the opening
        // is what is checked here.
        w = test::open(s(m->window));
        QCOMPARE(test::messages().texts(), QStringList{s(m->not_found)});
        QCOMPARE(test::messages().last_icon(), ui::Icon::Information);
        QCOMPARE(list()->topLevelItemCount(), 0);
        QVERIFY(entry()->text().isEmpty());
        // Drops the not-found message, so that the comparison after the click sees just what Edit
        // said.
        test::messages().clear();
        // With no row on show the entry box is empty, and Edit answers with a message where it
        // would otherwise start editing.
        test::click(button("cmdEdit"));
        QCOMPARE(test::messages().texts(), QStringList{"Select Data  To Edit"});
    }

    void add_stores_in_capitals_data() { add_masters(); }
    void add_stores_in_capitals()
    {
        fetch();
        // One row has to exist first. On an empty table the product window reports "Product Not
        // Found" again when Add is clicked, and the test would then see two messages instead of
        // one.
        add_row(QStringLiteral("FIRST"));
        open();
        add(QStringLiteral("ab12"));
        QCOMPARE(test::messages().texts(), QStringList{s(m->added)});
        QCOMPARE(test::messages().last_icon(), ui::Icon::Information);
        // The new row is found as the one with the highest number, since the test did not store it
        // itself and has no number for it.
        const qint64 key = test::scalar(QStringLiteral("select max(%1) from %2").arg(s(m->key), s(m->table))).toLongLong();
        QCOMPARE(stored(s(m->listed), key).toString(), QStringLiteral("AB12"));
        // Nobody typed the company: the window takes it from the session, where the tests sign in
        // for TOLO.
        if (m->company)
            QCOMPARE(stored(QStringLiteral("CompanyCode"), key).toString(), QStringLiteral("TOLO"));
        // After a save the window loads the newest row, which is the one just added. The boxes
        // then show what was stored, so the typed "ab12" reads "AB12" again from the table.
        QCOMPARE(entry()->text(), QString::number(key));
        QCOMPARE(listed()->text(), QStringLiteral("AB12"));
        QCOMPARE(mode(), QStringLiteral("browse"));
        QVERIFY(test::list_texts(list()).contains(QStringLiteral("AB12")));
    }

    // The same value and the same in small letters, because values are stored in capitals: "ab12"
    // would become the "AB12" that is already there.
    void save_refuses_a_taken_value_data()
    {
        QTest::addColumn<int>("master");
        QTest::addColumn<QString>("typed");
        for (int i = 0; i < 4; ++i) {
            QTest::addRow("%s same", kMasters[i].window) << i << "AB12";
            QTest::addRow("%s small letters", kMasters[i].window) << i << "ab12";
        }
    }
    void save_refuses_a_taken_value()
    {
        fetch();
        QFETCH(QString, typed);
        add_row(QStringLiteral("AB12"));
        open();
        add(typed);
        QCOMPARE(test::messages().texts(), QStringList{s(m->exists)});
        QCOMPARE(test::messages().last_icon(), ui::Icon::Information);
        // The refused value was not stored: the one row is the one the test put there.
        QCOMPARE(count(), 1);
        QCOMPARE(mode(), QStringLiteral("adding"));
        // The box keeps the text as it was typed, "ab12" and not "AB12", so the user can correct
        // it and save again. Capitals appear in the box once a stored row is loaded.
        QCOMPARE(listed()->text(), typed);
    }

    // The third case is the row's own value: "oak" equals the stored "OAK" when letter case is
    // ignored, so the duplicate check must leave out the row being edited. Without that, no row
    // could be updated while keeping its code.
    void update_data()
    {
        QTest::addColumn<int>("master");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("refused");
        for (int i = 0; i < 4; ++i) {
            QTest::addRow("%s another row's", kMasters[i].window) << i << "CEDAR" << true;
            QTest::addRow("%s another row's in small letters", kMasters[i].window) << i << "cedar" << true;
            QTest::addRow("%s its own in small letters", kMasters[i].window) << i << "oak" << false;
            QTest::addRow("%s a free one", kMasters[i].window) << i << "pine" << false;
        }
    }
    void update()
    {
        fetch();
        QFETCH(QString, typed);
        QFETCH(bool, refused);
        // OAK is stored first so that it is not the row shown on opening. The test has to pick it
        // in the list, and can then tell the edited row from the newest.
        const qint64 oak = add_row(QStringLiteral("OAK"));
        const qint64 cedar = add_row(QStringLiteral("CEDAR"));
        open();
        test::click_entry(list(), QStringLiteral("OAK"));
        QCOMPARE(entry()->text(), QString::number(oak));
        test::click(button("cmdEdit"));
        QCOMPARE(mode(), QStringLiteral("editing"));
        test::retype(listed(), typed);
        test::click(button("cmdUpdate"));
        if (refused) {
            // The window's own words; it stays in editing with what was typed.
            QCOMPARE(test::messages().texts(), m->exists_update);
            // The comparison of the texts has already proved that there are two messages, so both
            // positions can be read. Were it to fail, the test would have returned before this.
            if (is("frmVehical")) {
                // A plain box first, then the reason with its icon.
                QCOMPARE(test::messages().seen[0].icon, ui::Icon::None);
                QCOMPARE(test::messages().seen[1].icon, ui::Icon::Information);
            }
            QCOMPARE(mode(), QStringLiteral("editing"));
            // A refusal changes nothing on screen or in the table: the typed text, the entry
            // number and the editing mode stay, and the stored value is still OAK.
            QCOMPARE(listed()->text(), typed);
            QCOMPARE(entry()->text(), QString::number(oak));
            QCOMPARE(stored(s(m->listed), oak).toString(), QStringLiteral("OAK"));
            return;
        }
        QCOMPARE(test::messages().texts(), QStringList{s(m->updated)});
        // A free value typed as "pine" is stored as "PINE". The row's own value typed as "oak" is
        // stored as "OAK", the same as before, and still counts as a successful update.
        QCOMPARE(stored(s(m->listed), oak).toString(), typed.toUpper());
        // The newest row on show, not the edited one.
        QCOMPARE(entry()->text(), QString::number(cedar));
        // The update loads the newest row, as opening does. CEDAR has the higher number, so it
        // replaces OAK on show and the window leaves editing.
        QCOMPARE(mode(), QStringLiteral("browse"));
    }

    void an_update_the_database_refuses_stays_in_editing_data() { add_masters(); }
    // Here the new value is free, so the window's own duplicate check passes and the failure comes
    // from the write itself. That is the path taken when the database refuses what the window
    // allowed.
    void an_update_the_database_refuses_stays_in_editing()
    {
        fetch();
        const qint64 key = add_row(QStringLiteral("OAK"));
        open();
        test::click(button("cmdEdit"));
        test::retype(listed(), QStringLiteral("PINE"));
        // The refusal is set after the row is stored and the window is open, right before the
        // click it is meant for. cleanup() lifts it again.
        test::refuse(s(m->table), QStringLiteral("update"));
        test::click(button("cmdUpdate"));
        // The expected texts come from the master's entry: one for three of the windows, and for
        // vehicles the same two as for a duplicate registration.
        QStringList expected;
        for (const QString& t : m->update_failed)
            expected << t;
        QCOMPARE(test::messages().texts(), expected);
        QCOMPARE(mode(), QStringLiteral("editing"));
        // The user loses nothing: the new text is still in the box, while the table keeps OAK.
        QCOMPARE(listed()->text(), QStringLiteral("PINE"));
        QCOMPARE(stored(s(m->listed), key).toString(), QStringLiteral("OAK"));
    }

    void delete_asks_first_data()
    {
        QTest::addColumn<int>("master");
        QTest::addColumn<bool>("yes");
        for (int i = 0; i < 4; ++i) {
            QTest::addRow("%s yes", kMasters[i].window) << i << true;
            QTest::addRow("%s no", kMasters[i].window) << i << false;
        }
    }
    void delete_asks_first()
    {
        fetch();
        QFETCH(bool, yes);
        // The older row is the one to delete, so that the test can see the window move to another
        // row afterwards.
        const qint64 older = add_row(QStringLiteral("OLDER"));
        const qint64 newest = add_row(QStringLiteral("NEWEST"));
        open();
        test::click_entry(list(), QStringLiteral("OLDER"));
        // The answer must be set before the click, because the question is asked and answered
        // while the click is being handled.
        test::messages().answer(yes);
        test::click(button("cmdDelete"));
        QCOMPARE(test::messages().seen.first().text, s(m->ask_delete));
        QCOMPARE(test::messages().seen.first().icon, ui::Icon::Question);
        // After a yes the question is followed by the confirmation, whose text begins with a
        // space. After a no the question stands alone.
        QCOMPARE(test::messages().texts(), yes ? (QStringList{s(m->ask_delete), " Data deleted successfully"}) : QStringList{s(m->ask_delete)});
        // stored() asks for the number of the older row. The value is valid as long as the row
        // exists, so it is invalid exactly when the answer was yes.
        QCOMPARE(stored(s(m->key), older).isValid(), !yes);
        // The window shows the newest row after either answer. A no keeps OLDER in the table, but
        // it is no longer the row on show, although it was picked just before.
        QCOMPARE(entry()->text(), QString::number(newest));
        QCOMPARE(list()->topLevelItemCount(), yes ? 1 : 2);
        QCOMPARE(mode(), QStringLiteral("browse"));
    }

    void search_and_list_pick_data() { add_masters(); }
    void search_and_list_pick()
    {
        // For these two masters the searched text has to go into the listed column. For products
        // and jobs the listed column gets K1 to K3, so a search that looked in the wrong column
        // would find nothing.
        fetch();
        // Searched values: "ab_" matches AB_1 only, not ABX1.
        const bool same = is("frmVehical") || is("frmVehicalType");  // the listed value is the searched one
        add_row(same ? QStringLiteral("AB_1") : QStringLiteral("K1"), QStringLiteral("AB_1"));
        // ABX1 is there to catch an underscore taken as a wildcard. In an SQL LIKE pattern "_"
        // stands for any one character, so "ab_" would match both AB_1 and ABX1 and the list would
        // have two rows. One row shows that it is taken literally.
        const qint64 abx = add_row(same ? QStringLiteral("ABX1") : QStringLiteral("K2"), QStringLiteral("ABX1"));
        const qint64 cd = add_row(same ? QStringLiteral("CD") : QStringLiteral("K3"), QStringLiteral("CD"));
        open();
        // The list narrows while the text is being typed, before the search box is left. The small
        // letters also show that letter case is ignored.
        test::type(search(), QStringLiteral("ab_"));
        QCOMPARE(test::list_texts(list()).size(), 1);
        test::retype(search(), QStringLiteral("ab"));
        QCOMPARE(test::list_texts(list()).size(), 2);
        test::retype(search(), QStringLiteral("abx"));
        QCOMPARE(test::list_texts(list()).size(), 1);
        // Leaving the search box is what loads the first match into the boxes. The button is given
        // the focus without being clicked, so the window does not start adding.
        test::focus(button("cmdAdd"));
        QCOMPARE(entry()->text(), QString::number(abx));
        QVERIFY(test::messages().seen.isEmpty());
        // Nothing matches: the not-found message and empty boxes.
        test::retype(search(), QStringLiteral("zz"));
        QCOMPARE(list()->topLevelItemCount(), 0);
        // Typing "zz" empties the list without a word. The message and the emptied boxes come when
        // the search box is left.
        test::focus(button("cmdAdd"));
        QCOMPARE(test::messages().texts(), QStringList{s(m->not_found)});
        QVERIFY(entry()->text().isEmpty());
        // A pick in the list shows that row and returns to browse.
        test::messages().clear();
        // The list is empty after "zz", and the pick below needs its row to be listed again, so
        // Search and Add are clicked first. Add also brings the adding mode that the pick is to
        // end.
        test::click(button("cmdSearch"));
        test::click(button("cmdAdd"));
        test::type(listed(), QStringLiteral("NEW"));
        const QString pick = same ? QStringLiteral("CD") : QStringLiteral("K3");
        test::click_entry(list(), pick);
        QCOMPARE(entry()->text(), QString::number(cd));
        QCOMPARE(listed()->text(), pick);
        QCOMPARE(mode(), QStringLiteral("browse"));
        // The "NEW" typed while adding was dropped by the pick and not saved: the three rows are
        // those stored at the start.
        QCOMPARE(count(), 3);
    }

    // The database itself keeps the listed value one row's (letter case ignored), so that two
    // workstations cannot store it at the same moment.
    void the_database_keeps_the_value_unique_data() { add_masters(); }
    // Stores rows directly in the table, with no window open, so the refusals come from the
    // database's own rules and not from the check a window makes before saving.
    void the_database_keeps_the_value_unique()
    {
        fetch();
        add_row(QStringLiteral("AB12"), QStringLiteral("FIRST"));
        // For products and jobs the second column differs (FIRST and SECOND), so the clash can
        // come from the listed value alone. The two values differ just in letter case.
        QVERIFY_THROWS_EXCEPTION(data::DbError, add_row(QStringLiteral("ab12"), QStringLiteral("SECOND")));
        // For products the name has to be unique within the company as well. "CD34" is a free
        // code, but "first" equals FIRST, so that row is refused for its name.
        if (m->company) {
            // Another company's product may have the code and the name.
            add_row(QStringLiteral("AB12"), QStringLiteral("FIRST"), QStringLiteral("XYZ"));
            QVERIFY_THROWS_EXCEPTION(data::DbError, add_row(QStringLiteral("CD34"), QStringLiteral("first")));
        }
        // A job's description is unique too, and since jobs have no company this holds for the
        // whole table.
        if (is("frmJobList"))
            QVERIFY_THROWS_EXCEPTION(data::DbError, add_row(QStringLiteral("CD34"), QStringLiteral("first")));
        // Refused rows leave nothing behind. For products two rows remain, one for each company,
        // and one row for the others.
        QCOMPARE(count(), m->company ? 2 : 1);
    }

    // The clear step empties the entry number too, so that no Edit rewrites a row that is
    // no longer on show.
    void a_search_without_match_leaves_nothing_to_edit_data() { add_masters(); }
    // The row OAK is still in the table here, unlike in the test of the empty table. Edit has to
    // refuse because the boxes are empty, whether or not rows exist.
    void a_search_without_match_leaves_nothing_to_edit()
    {
        fetch();
        add_row(QStringLiteral("OAK"));
        open();
        test::type(search(), QStringLiteral("zz"));
        test::focus(button("cmdAdd"));
        QVERIFY(entry()->text().isEmpty());
        // Removes the not-found message that leaving the search box brought.
        test::messages().clear();
        test::click(button("cmdEdit"));
        QCOMPARE(test::messages().texts(), QStringList{"Select Data  To Edit"});
        QCOMPARE(mode(), QStringLiteral("browse"));
    }

    // Leaving the search box while adding or editing shows the first match in the boxes,
    // and the window goes on adding or editing.
    void a_search_while_adding_or_editing_keeps_the_mode_data()
    {
        // The button to click goes in as a name and the expected mode as the text that mode()
        // returns.
        QTest::addColumn<int>("master");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("mode");
        for (int i = 0; i < 4; ++i) {
            QTest::addRow("%s adding", kMasters[i].window) << i << "cmdAdd" << "adding";
            QTest::addRow("%s editing", kMasters[i].window) << i << "cmdEdit" << "editing";
        }
    }
    void a_search_while_adding_or_editing_keeps_the_mode()
    {
        fetch();
        QFETCH(QString, start);
        QFETCH(QString, mode);
        // CEDAR is the older row, so OAK is on show at the start. When CEDAR appears later, it can
        // have come from the search alone.
        const qint64 cedar = add_row(QStringLiteral("CEDAR"));
        add_row(QStringLiteral("OAK"));
        open();
        // button() makes its own QString from the characters before it returns, so the temporary
        // byte array behind constData() lives long enough. Kept in a pointer for a later line, it
        // would dangle.
        test::click(button(start.toLatin1().constData()));
        // The fetched variable has the same name as the method and hides it, hence the this->.
        QCOMPARE(this->mode(), mode);
        // The unsaved PINE is there to be overwritten: the search puts the match into the same
        // boxes, and the typed text is lost.
        test::retype(listed(), QStringLiteral("PINE"));
        test::type(search(), QStringLiteral("CED"));
        test::focus(listed());
        // The entry number changes along with the boxes. While editing, the number on show is now
        // CEDAR's, no longer that of OAK, on which Edit was clicked.
        QCOMPARE(entry()->text(), QString::number(cedar));
        QCOMPARE(listed()->text(), QStringLiteral("CEDAR"));
        QCOMPARE(this->mode(), mode);
        QVERIFY(listed()->isEnabled());
        QVERIFY(test::messages().seen.isEmpty());
        // Neither the search nor the loss of the typed text writes anything, so the two rows
        // stored at the start are all there is.
        QCOMPARE(count(), 2);
        // Nothing matches: the boxes are emptied, and still the mode stays.
        test::retype(search(), QStringLiteral("zz"));
        test::focus(listed());
        QCOMPARE(test::messages().texts(), QStringList{s(m->not_found)});
        QVERIFY(entry()->text().isEmpty());
        QCOMPARE(this->mode(), mode);
        QCOMPARE(count(), 2);
    }

    // ---------------------------------------------------------------- supplier products

    void supplier_product_delete_right_data()
    {
        // The expected right is a column of its own, because it depends on the user type alone and
        // not on whether a product is on show.
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("may");
        // Letter case counts for this right: "admin" and "ADMIN" are refused, and just "Admin" may
        // delete.
        for (const char* t : {"admin", "ADMIN", "User", "Supper User"}) {
            QTest::addRow("%s, a product on show", t) << s(t) << true << false;
            QTest::addRow("%s, none on show", t) << s(t) << false << false;
        }
        QTest::newRow("Admin, a product on show") << "Admin" << true << true;
        QTest::newRow("Admin, none on show") << "Admin" << false << true;
    }
    void supplier_product_delete_right()
    {
        QFETCH(QString, type);
        QFETCH(bool, shown);
        QFETCH(bool, may);
        // There is no "master" column in this test's data, so the entry is set by hand. It must
        // come before add_row(), which reads it.
        m = &kMasters[0];
        // Signs in again over the sign-in of init(), this time with the user type of the data row.
        // It has to happen before the window opens and the button is clicked.
        test::sign_in(type);
        if (shown)
            add_row(QStringLiteral("P1"));
        // Another company's product, which the window must neither show nor delete. It makes sure
        // that "none on show" is not the same as an empty table.
        add_row(QStringLiteral("P9"), {}, QStringLiteral("XYZ"));
        w = test::open(s(m->window));
        // When no product is on show, the opening has already brought the not-found message, which
        // does not belong to the delete.
        test::messages().clear();
        test::messages().answer(true);
        test::click(button("cmdDelete"));
        // The right is checked before anything else. Without it the answer is the same with no
        // product on show, where an Admin would be told to select one, and no question is asked.
        if (!may) {
            QCOMPARE(test::messages().texts(), QStringList{"Logged in user dont have delete rights. Kindly contact to admnistrator"});
            QCOMPARE(test::messages().last_icon(), ui::Icon::None);
            QCOMPARE(count(), shown ? 2 : 1);
        } else if (!shown) {
            QCOMPARE(test::messages().texts(), QStringList{"Select Data  To Delete"});
        } else {
            // P1 was the company's last product, so the load that follows the delete finds nothing
            // and adds the third message. The other company's row does not prevent it and is the
            // one left in the table.
            QCOMPARE(test::messages().texts(),
                     (QStringList{"Are you sure  you want to delete Product", " Data deleted successfully", "Product Not Found"}));
            QCOMPARE(count(), 1);
        }
    }

    void supplier_product_add_runs_the_load_again()
    {
        m = &kMasters[0];
        // Opened with test::open() on an empty table, to have the first not-found message in the
        // record before Add is clicked.
        w = test::open(s(m->window));
        QCOMPARE(test::messages().texts(), QStringList{"Product Not Found"});
        auto* type = child<QComboBox>(w, QStringLiteral("cmbProdType"));
        // The item types took the place of the designed entry.
        QCOMPARE(type->count(), 1);
        QCOMPARE(type->itemText(0), QStringLiteral("Mechanical"));
        // Add loads the table again before it empties the boxes, which shows here as a second
        // not-found message. The window is then in adding mode all the same, with the focus in the
        // code box.
        test::click(button("cmdAdd"));
        QCOMPARE(test::messages().texts(), (QStringList{"Product Not Found", "Product Not Found"}));
        QCOMPARE(mode(), QStringLiteral("adding"));
        QVERIFY(box("txtProdCode")->hasFocus());
        // A product on show: Add keeps its type chosen, and a save without entering the type
        // box stores it.
        add_row(QStringLiteral("P1"));
        // P1 was stored behind the window's back. Cancel loads the newest row, so the product
        // appears and sets the type box to its type.
        test::click(button("cmdCancel"));
        QCOMPARE(type->currentText(), QStringLiteral("Mechanical"));
        test::messages().clear();
        test::click(button("cmdAdd"));
        // Add empties the name but keeps the type, which is what the save below relies on.
        QVERIFY(box("txtProdName")->text().isEmpty());
        QCOMPARE(type->currentText(), QStringLiteral("Mechanical"));
        test::type(box("txtProdCode"), QStringLiteral("p2"));
        test::type(box("txtProdName"), QStringLiteral("brake pad"));
        // The two boxes treat the dot differently. "12.5.3" is stored as 12.5, the number it
        // begins with, while "4.5" in the stock box is stored as 45, without its dot. The two
        // entries bring a single "Enter number" message between them.
        test::type(box("txtNDP"), QStringLiteral("12.5.3"));
        test::type(box("txtOpStock"), QStringLiteral("4.5"));
        test::click(button("cmdSave"));
        QCOMPARE(test::messages().texts(), (QStringList{"Enter number", "Product added succussfully"}));
        // Looked up by the capital form of the typed "p2", so finding the row already proves how
        // the code was stored.
        const auto row = test::rows(QStringLiteral("select ProdCode, ProdName, ProdType, NDP, OpStock from ProductTbl where ProdCode = 'P2'"));
        QCOMPARE(row.size(), 1);
        QCOMPARE(row[0][1].toString(), QStringLiteral("BRAKE PAD"));
        QCOMPARE(row[0][2].toString(), QStringLiteral("Mechanical"));
        QCOMPARE(row[0][3].toDouble(), 12.5);
        QCOMPARE(row[0][4].toDouble(), 45.0);
    }

    // An empty message stands for a save that succeeds. The stored rows are P1 named PAD for the
    // signed-in company, and Q1 named SHOE for another.
    void supplier_product_checks_and_duplicates_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("type");
        QTest::addColumn<QString>("message");
        QTest::newRow("no code") << "" << "x" << true << "Product Code Can't Be Blank";
        QTest::newRow("no name") << "x" << "" << true << "Product Name Can't Be Blank";
        QTest::newRow("no type") << "x" << "x" << false << "Product Type Can't Be Blank";
        // Code and name both belong to P1, and the message is about the name, so the name is
        // checked before the code. With the name free ("disc") the code's message appears.
        QTest::newRow("both taken: the name first") << "p1" << "pad" << true << "Product Name already exist";
        QTest::newRow("the name taken") << "p7" << "Pad" << true << "Product Name already exist";
        QTest::newRow("the code taken") << "p1" << "disc" << true << "Product Code already exist";
        // Both values are taken, but by another company's product, so they do not count as
        // duplicates.
        QTest::newRow("another company's") << "q1" << "shoe" << true << "";
    }
    void supplier_product_checks_and_duplicates()
    {
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(bool, type);
        QFETCH(QString, message);
        m = &kMasters[0];
        add_row(QStringLiteral("P1"), QStringLiteral("PAD"));
        add_row(QStringLiteral("Q1"), QStringLiteral("SHOE"), QStringLiteral("XYZ"));
        open();
        test::click(button("cmdAdd"));
        // An empty value is not typed at all: the box stays as Add has left it, which is empty.
        if (!code.isEmpty())
            test::type(box("txtProdCode"), code);
        if (!name.isEmpty())
            test::type(box("txtProdName"), name);
        // After Add the type of the product on show, Mechanical, is still chosen. To save without
        // a type the test must enter the box; leaving it alone would store Mechanical.
        auto* types = child<QComboBox>(w, QStringLiteral("cmbProdType"));
        if (type)
            test::choose(types, QStringLiteral("Mechanical"));
        else
            test::focus(types);  // entering it drops the choice
        test::click(button("cmdSave"));
        if (message.isEmpty()) {
            QCOMPARE(test::messages().texts(), QStringList{"Product added succussfully"});
            return;
        }
        QCOMPARE(test::messages().texts(), QStringList{message});
        QCOMPARE(mode(), QStringLiteral("adding"));
        // The two rows are the ones stored at the start, so the refused save added none.
        QCOMPARE(count(), 2);
    }

    void the_hidden_menu_entry_opens_the_supplier_products()
    {
        // Fetched as a plain QMainWindow, because this test needs just its menu entry and its
        // position.
        auto* mdi = test::open_as<QMainWindow>(QStringLiteral("MDIForm1"));
        QAction* entry = child<QAction>(mdi, QStringLiteral("mnuSupplierProduct"));
        // Kept hidden, and (Qt reports a hidden entry as disabled) opening its window.
        QVERIFY(!entry->isVisible());
        test::trigger(entry);
        QWidget* products = ui::loaded_window(QStringLiteral("FrmSupplierProduct"));
        QVERIFY(products);
        QCOMPARE(products->windowTitle(), QStringLiteral("Product Details"));
        // The expected size is written in twips and converted with the same ui::px() the layout
        // checks use, so it holds at any screen resolution.
        QCOMPARE(products->size(), QSize(ui::px(14800), ui::px(9345)));
        // The position belongs to the frame around the window, not to the window itself, which
        // sits inside that frame.
        QCOMPARE(products->parentWidget()->pos(), QPoint(mdi->x(), 0));
    }

    // ---------------------------------------------------------------- the main window's procedures

    void the_main_window_procedures_open_the_workshop_windows_data()
    {
        // The sizes are in twips, carried in a QSize until the test converts each side to pixels.
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QSize>("size");
        QTest::newRow("vehicles") << "frmVehical" << "Vehical Details" << QSize(13590, 9345);
        QTest::newRow("vehicle models") << "frmVehicalType" << "Vehical Type" << QSize(13580, 7260);
        QTest::newRow("jobs") << "frmJobList" << "Job List" << QSize(14800, 9345);
    }
    void the_main_window_procedures_open_the_workshop_windows()
    {
        QFETCH(QString, window);
        QFETCH(QString, caption);
        QFETCH(QSize, size);
        auto* mdi = test::open_as<MDIForm1>(QStringLiteral("MDIForm1"));
        // A window becomes active some time after it is shown, when the platform says so, hence
        // the wait. The focus check at the end needs an active window, because without one
        // focusWidget() is null.
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(mdi));
        // The procedures are called directly and not through menu entries, so the test covers what
        // they do for any caller.
        if (window == QLatin1String("frmVehical"))
            mdi->show_frmVehical();
        else if (window == QLatin1String("frmVehicalType"))
            mdi->show_frmVehicalType();
        else
            mdi->show_frmJobList();
        test::settle();
        QWidget* opened = ui::loaded_window(window);
        QVERIFY(opened);
        // The window must be the active one in the area as well as loaded, so one opened behind
        // another would fail here.
        QCOMPARE(mdi->area()->activeSubWindow()->widget(), opened);
        QCOMPARE(opened->windowTitle(), caption);
        QCOMPARE(opened->size(), QSize(ui::px(size.width()), ui::px(size.height())));
        QCOMPARE(opened->parentWidget()->pos(), QPoint(mdi->x(), 0));
        // The focus has to be on a control inside the new window, so that the user can type at
        // once.
        QVERIFY(opened->isAncestorOf(QApplication::focusWidget()));
    }

    // ---------------------------------------------------------------- layouts

    void controls_stand_where_the_window_puts_them_data()
    {
        // The QRect merely carries the four numbers of the table, still in twips. A width of 0
        // survives the trip and marks a label.
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("in");
        QTest::addColumn<QRect>("place");
        for (const Place& p : kPlaces)
            QTest::addRow("%s %s", p.window, p.control)
                << s(p.window) << s(p.control) << s(p.in) << QRect(p.left, p.top, p.width, p.height);
    }
    void controls_stand_where_the_window_puts_them()
    {
        QFETCH(QString, window);
        QFETCH(QString, control);
        QFETCH(QString, in);
        QFETCH(QRect, place);
        w = test::open(window);
        auto* c = w->findChild<QWidget*>(control);
        // An empty name means that the control stands directly in the window, so the window itself
        // takes the parent's part.
        auto* frame = in.isEmpty() ? w : w->findChild<QWidget*>(in);
        QVERIFY2(c && frame, qPrintable(control));
        // Must hold before the positions are compared, since geometry() counts from the direct
        // parent. A control in another frame could have the right numbers and still stand
        // elsewhere.
        QCOMPARE(c->parentWidget(), frame);
        const QRect shown = c->geometry();
        if (place.width() == 0) {
            // A label: at its place and as wide as its caption needs; a caption longer than
            // the room before its box reaches further left and ends where the box begins.
            QCOMPARE(shown.top(), ui::px(place.top()));
            QVERIFY2(shown.width() >= c->sizeHint().width(), qPrintable(control));
            // The buddy is the box a label belongs to. There may be none, as with Label16, or it
            // may have another parent; then the two positions cannot be compared and the label is
            // expected at its laid-down place.
            QWidget* box = qobject_cast<QLabel*>(c)->buddy();
            // The label fits if its laid-down left edge plus its real width does not pass the box.
            // Label3 of the jobs stands at 1560 and its box at 2880, so it has 1320 twips of room.
            // A wider caption makes the label end at the box and begin left of 1560.
            if (!box || box->parentWidget() != frame || ui::px(place.left()) + shown.width() <= box->x()) {
                QCOMPARE(shown.left(), ui::px(place.left()));
            } else {
                // QRect::right() is the last pixel inside the rectangle, so a label that touches
                // its box ends one pixel before the box's x.
                QCOMPARE(shown.right(), box->x() - 1);
                QVERIFY(shown.left() < ui::px(place.left()));
            }
            // A label that begins left of its box must not cover any part of it, whichever of the
            // two cases applied.
            if (box && box->parentWidget() == frame && shown.left() < box->x())
                QVERIFY2(!shown.intersects(box->geometry()), qPrintable(control));
        } else {
            // All four numbers are converted together and must match exactly. The tolerance above
            // is for labels, whose width depends on the font.
            QCOMPARE(shown, ui::rect_twips(place.left(), place.top(), place.width(), place.height()));
        }
    }

    void the_lists_have_their_columns_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QStringList>("headers");
        QTest::addColumn<QList<int>>("widths");  // twips; 0: not laid down
        // With two columns, the first must be exactly 2200 twips wide and the second at least
        // that. The single column of the vehicles is the last one, so 3855 is its minimum.
        QTest::newRow("products") << "FrmSupplierProduct" << QStringList{"Prod Code", "Prod. Name"} << QList<int>{2200, 2200};
        QTest::newRow("vehicles") << "frmVehical" << QStringList{"Reg. No"} << QList<int>{3855};
        QTest::newRow("models") << "frmVehicalType" << QStringList{"Reg. No"} << QList<int>{0};
        QTest::newRow("jobs") << "frmJobList" << QStringList{"Job Code", "Job Desciption"} << QList<int>{0, 0};
    }
    void the_lists_have_their_columns()
    {
        QFETCH(QString, window);
        QFETCH(QStringList, headers);
        QFETCH(QList<int>, widths);
        w = test::open(window);
        QTreeWidget* l = list();
        // The column count is compared before the loop reads the header texts, so a missing or
        // extra column is reported as such.
        QCOMPARE(l->columnCount(), int(headers.size()));
        // A width of 0 skips the width check and leaves the header text as the one thing compared
        // for that column.
        for (int i = 0; i < int(headers.size()); ++i) {
            QCOMPARE(l->headerItem()->text(i), headers[i]);
            // The last column reaches at least to the list's right edge.
            if (widths[i] > 0 && i + 1 < int(headers.size()))
                QCOMPARE(l->columnWidth(i), ui::px(widths[i]));
            else if (widths[i] > 0)
                QVERIFY(l->columnWidth(i) >= ui::px(widths[i]));
        }
    }

    // Two loops turn the grouped rules into one row per control, named by window and control.
    void labels_and_boxes_take_their_fonts_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control");
        QTest::addColumn<double>("points");
        for (const FontRule& f : kFonts)
            for (const QString& c : f.controls)
                QTest::addRow("%s %s", f.window, qPrintable(c)) << s(f.window) << c << f.points;
    }
    void labels_and_boxes_take_their_fonts()
    {
        QFETCH(QString, window);
        QFETCH(QString, control);
        QFETCH(double, points);
        w = test::open(window);
        auto* c = w->findChild<QWidget*>(control);
        QVERIFY2(c, qPrintable(control));
        // Compares the size in points as set on the font, so 9.75 has to be kept as a fraction and
        // not rounded to a whole number.
        QCOMPARE(c->font().pointSizeF(), points);
        QVERIFY(c->font().bold());
    }

    // The labels carry their names and captions, and each goes with its box.
    void the_labels_have_their_names_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("box");
        QTest::newRow("models Label2") << "frmVehicalType" << "Label2" << "Entry No" << "txtVehicalTypeENum";
        QTest::newRow("models Label3") << "frmVehicalType" << "Label3" << "Vehical Name" << "txtVehicalName";
        QTest::newRow("models Label1") << "frmVehicalType" << "Label1" << "Manufacturer" << "txtManufacturer";
        // No box is given for this label, so the test checks its name and caption and says nothing
        // about a buddy.
        QTest::newRow("models Label16") << "frmVehicalType" << "Label16" << "Vehical Name" << "";
        QTest::newRow("jobs Label2") << "frmJobList" << "Label2" << "Entry No" << "txtJobENum";
        QTest::newRow("jobs Label3") << "frmJobList" << "Label3" << "Job Code" << "txtJobCode";
        QTest::newRow("jobs Label13") << "frmJobList" << "Label13" << "Job Desc." << "txtJobDesc";
        QTest::newRow("jobs Label4") << "frmJobList" << "Label4" << "Job Type" << "cmbJobType";
        QTest::newRow("jobs Label10") << "frmJobList" << "Label10" << "Amount" << "txtAmount";
        QTest::newRow("jobs Label1") << "frmJobList" << "Label1" << "Narration" << "txtNarration";
        QTest::newRow("jobs Label9") << "frmJobList" << "Label9" << "Job Desc." << "txtSearch";
        QTest::newRow("jobs Label16") << "frmJobList" << "Label16" << "Job List" << "";
    }
    void the_labels_have_their_names()
    {
        QFETCH(QString, window);
        QFETCH(QString, label);
        QFETCH(QString, caption);
        QFETCH(QString, box);
        w = test::open(window);
        // Asks for all labels of that name and expects a single one. Finding just the first would
        // hide a second label with the same name.
        const auto found = w->findChildren<QLabel*>(label);
        QCOMPARE(found.size(), 1);
        QCOMPARE(found[0]->text(), caption);
        if (!box.isEmpty())
            QCOMPARE(found[0]->buddy(), child<QWidget>(w, box));
    }

    // ---------------------------------------------------------------- vehicles

    // The opener buttons: each shows while its box has the focus; a click or its access key
    // opens the customer or model window, and what was added there is offered once the box
    // is entered again.
    void the_vehicle_window_opens_the_customer_and_model_windows_data()
    {
        // Both ways of opening run through the same long path, so the access key is proved to do
        // all that the click does.
        QTest::addColumn<bool>("by_key");
        QTest::newRow("click") << false;
        QTest::newRow("access key") << true;
    }
    void the_vehicle_window_opens_the_customer_and_model_windows()
    {
        QFETCH(bool, by_key);
        m = &kMasters[1];
        // The main window is needed here because the customer and model windows open in its area,
        // and the test follows which of them is active.
        main_ = test::open_as<MDIForm1>(QStringLiteral("MDIForm1"));
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(main_));
        main_->show_frmVehical();
        test::settle();
        w = ui::loaded_window(QStringLiteral("frmVehical"));
        QVERIFY(w);
        // The vehicle table is empty, so the opening has left a not-found message that later
        // comparisons must not see.
        test::messages().clear();
        auto* owner = child<QComboBox>(w, QStringLiteral("cmbCustName"));
        auto* model = child<QComboBox>(w, QStringLiteral("cmbVehicalName"));
        QPushButton* customer_button = button("cmdCustomer");
        QPushButton* model_button = button("cmdVehicalName");
        QVERIFY(customer_button->isHidden() && model_button->isHidden());
        // Add puts the focus into the owner box, and that in turn brings out the customer button.
        // The test does not set the focus itself.
        test::click(button("cmdAdd"));
        QCOMPARE(QApplication::focusWidget(), owner);
        QVERIFY(!customer_button->isHidden());
        QVERIFY(model_button->isHidden());
        // The ampersand makes M the access key, which is why the test presses Alt+M below.
        QCOMPARE(customer_button->text(), QStringLiteral("Custo&mer"));
        // The key goes to the control that has the focus, as a user's would, and not to the
        // button. It therefore works just while the owner box has the focus and its button is on
        // show.
        if (by_key)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_M, Qt::AltModifier);
        else
            QTest::mouseClick(customer_button, Qt::LeftButton);
        test::settle();
        QWidget* customers = ui::loaded_window(QStringLiteral("frmCustomer"));
        QVERIFY(customers);
        QCOMPARE(main_->area()->activeSubWindow()->widget(), customers);
        // A customer added there.
        test::click(child<QPushButton>(customers, QStringLiteral("cmdAdd")));
        // Typed in small letters and offered later as RAVI, because the customer window stores the
        // name in capitals.
        test::type(child<QLineEdit>(customers, QStringLiteral("txtCustName")), QStringLiteral("ravi"));
        test::click(child<QPushButton>(customers, QStringLiteral("cmdSave")));
        // Looks at the last message alone, so whatever came before it since the clearing does not
        // matter here.
        QCOMPARE(test::messages().last(), QStringLiteral("Customer added succussfully"));

        // Back in the vehicle window, still adding; entering the box again offers the new name.
        back_to_vehicles();
        // The focus comes back to where it was, so the owner box may already have it. Going to
        // another box first makes the next step a real entry, and entering is what fills the list
        // anew.
        test::focus(box("txtRegNo"));
        test::focus(owner);
        // findText() gives -1 when the name is not offered, so any position from 0 up will do.
        QVERIFY(owner->findText(QStringLiteral("RAVI")) >= 0);
        test::choose(owner, QStringLiteral("RAVI"));
        // Moving from the owner box to the model box swaps the two opener buttons, which share one
        // place in the window. Both on show at once would cover each other.
        test::focus(model);
        QVERIFY(customer_button->isHidden());
        QVERIFY(!model_button->isHidden());
        if (by_key)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::AltModifier);
        else
            QTest::mouseClick(model_button, Qt::LeftButton);
        test::settle();
        QWidget* models = ui::loaded_window(QStringLiteral("frmVehicalType"));
        QVERIFY(models);
        QCOMPARE(main_->area()->activeSubWindow()->widget(), models);
        // From here on just the messages of adding the model count, so the whole list can be
        // compared.
        test::messages().clear();
        test::click(child<QPushButton>(models, QStringLiteral("cmdAdd")));
        test::type(child<QLineEdit>(models, QStringLiteral("txtVehicalName")), QStringLiteral("swift"));
        test::type(child<QLineEdit>(models, QStringLiteral("txtManufacturer")), QStringLiteral("maruti"));
        test::click(child<QPushButton>(models, QStringLiteral("cmdSave")));
        QCOMPARE(test::messages().texts(), QStringList{"Vehical type added succussfully"});

        back_to_vehicles();
        // The same detour as for the owner box: leave, then enter again, so that the new model is
        // offered.
        test::focus(box("txtRegNo"));
        test::focus(model);
        QVERIFY(model->findText(QStringLiteral("SWIFT")) >= 0);
        test::choose(model, QStringLiteral("SWIFT"));
        // The registration is stored in capitals and the colour as typed, which the last
        // comparisons below show with MH12AB1234 and Red.
        test::type(box("txtRegNo"), QStringLiteral("mh12ab1234"));
        test::type(box("txtColor"), QStringLiteral("Red"));
        test::messages().clear();
        test::click(button("cmdSave"));
        QCOMPARE(test::messages().texts(), QStringList{"Vehical added succussfully"});
        // Reads without a condition, since the table was empty and the new vehicle must be its one
        // row.
        const auto row = test::rows(QStringLiteral("select CustName, VehicalName, RegNo, Color from VehicalTbl"));
        QCOMPARE(row.size(), 1);
        QCOMPARE(row[0][0].toString(), QStringLiteral("RAVI"));
        QCOMPARE(row[0][1].toString(), QStringLiteral("SWIFT"));
        QCOMPARE(row[0][2].toString(), QStringLiteral("MH12AB1234"));
        QCOMPARE(row[0][3].toString(), QStringLiteral("Red"));
    }

    void vehicle_checks_data()
    {
        QTest::addColumn<QString>("owner");
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("reg");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("icon");
        // The icon travels as a plain int, a type the data table already knows. The test converts
        // the window's icon in the same way before comparing.
        QTest::newRow("no owner") << "" << "m" << "r" << "Customer Name Can't Be Blank" << int(ui::Icon::Information);
        QTest::newRow("no model") << "o" << "" << "r" << "Please Select Vehical Name" << int(ui::Icon::Information);
        QTest::newRow("no registration") << "o" << "m" << "" << "Registration name can not empty" << int(ui::Icon::None);
        // An empty message stands for success, and the icon is not looked at. The window accepts
        // an owner that is not among the customers.
        QTest::newRow("an owner no customer has") << "nobody" << "m" << "r" << "" << 0;
    }
    void vehicle_checks()
    {
        QFETCH(QString, owner);
        QFETCH(QString, model);
        QFETCH(QString, reg);
        QFETCH(QString, message);
        QFETCH(int, icon);
        m = &kMasters[1];
        open();
        test::click(button("cmdAdd"));
        // The three ifs leave out the box under test, which then stays empty after Add.
        if (!owner.isEmpty())
            test::type(child<QComboBox>(w, QStringLiteral("cmbCustName")), owner);
        if (!model.isEmpty())
            test::type(child<QComboBox>(w, QStringLiteral("cmbVehicalName")), model);
        if (!reg.isEmpty())
            test::type(box("txtRegNo"), reg);
        test::click(button("cmdSave"));
        if (message.isEmpty()) {
            QCOMPARE(test::messages().texts(), QStringList{"Vehical added succussfully"});
            // The owner is stored exactly as typed, "nobody", with no change to capitals.
            QCOMPARE(test::scalar(QStringLiteral("select CustName from VehicalTbl")).toString(), owner);
            return;
        }
        QCOMPARE(test::messages().texts(), QStringList{message});
        QCOMPARE(int(test::messages().last_icon()), icon);
        QCOMPARE(mode(), QStringLiteral("adding"));
        // The table was empty at the start, so any row at all would be one from the refused save.
        QCOMPARE(count(), 0);
    }

    // ---------------------------------------------------------------- jobs

    void job_checks_and_duplicates_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("desc");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("message");
        QTest::newRow("no code") << "" << "x" << "" << "Job Code Can't Be Blank";
        QTest::newRow("no description") << "x" << "" << "" << "Job Description Can't Be Blank";
        // The code J9 is free and the description alone is taken, yet the message is the one about
        // the code. The window has one text for both duplicates.
        QTest::newRow("a taken description") << "J9" << "oil change" << "" << "Job Code already exits. Please Enter Another Job Code Number";
        // The amount "12.5.3" is stored as 12.5, the number it begins with. No message is shown
        // for it, so the confirmation of the save stands alone.
        QTest::newRow("amounts") << "j2" << "wash" << "12.5.3" << "";
    }
    void job_checks_and_duplicates()
    {
        QFETCH(QString, code);
        QFETCH(QString, desc);
        QFETCH(QString, amount);
        QFETCH(QString, message);
        m = &kMasters[3];
        add_row(QStringLiteral("J1"), QStringLiteral("OIL CHANGE"));
        open();
        // The type of the job on show stays chosen.
        test::click(button("cmdAdd"));
        // J1 was stored with the type Mechanic and is on show. None of the cases chooses a type,
        // so every save here relies on Add leaving it in place.
        QCOMPARE(child<QComboBox>(w, QStringLiteral("cmbJobType"))->currentText(), QStringLiteral("Mechanic"));
        if (!code.isEmpty())
            test::type(box("txtJobCode"), code);
        if (!desc.isEmpty())
            test::type(box("txtJobDesc"), desc);
        if (!amount.isEmpty())
            test::type(box("txtAmount"), amount);
        // Set as a whole and not typed, with a line break in it, to prove that several lines reach
        // the table unchanged.
        child<QPlainTextEdit>(w, QStringLiteral("txtNarration"))->setPlainText(QStringLiteral("line one\nline two"));
        test::click(button("cmdSave"));
        if (message.isEmpty()) {
            QCOMPARE(test::messages().texts(), QStringList{"Job added succussfully"});
            // The code was typed as "j2", so looking for 'J2' also checks that it was stored in
            // capitals.
            const auto row = test::rows(QStringLiteral("select JobCode, JobDesc, JobType, Amount, Narration from JobTbl where JobCode = 'J2'"));
            QCOMPARE(row.size(), 1);
            QCOMPARE(row[0][1].toString(), QStringLiteral("WASH"));
            QCOMPARE(row[0][2].toString(), QStringLiteral("Mechanic"));
            QCOMPARE(row[0][3].toDouble(), 12.5);
            QCOMPARE(row[0][4].toString(), QStringLiteral("line one\nline two"));
            return;
        }
        QCOMPARE(test::messages().texts(), QStringList{message});
        QCOMPARE(mode(), QStringLiteral("adding"));
        // The one row is J1, stored at the start.
        QCOMPARE(count(), 1);
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc file has to be included
// after the class, because the class has Q_OBJECT and is defined in a source file and not in a
// header.
QTEST_MAIN(TestWorkshopMasters)
#include "test_masters.moc"
