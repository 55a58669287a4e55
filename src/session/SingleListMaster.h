#pragma once
// SingleListMaster: the window that keeps one small table of named rows of the signed-in
// company. An entry frame at the left shows the row's entry number, its name and the
// member's further boxes; at the right a search box stands above a one-column list of
// the company's names. It runs in three modes, told by the visible buttons: browse
// (Add, Edit, Delete), adding (Save, Cancel) and editing (Update, Cancel).
//
// A member window derives from it, passes its table and texts to the constructor, adds
// its further boxes with add_entry_box, overrides the hooks for them, and calls load()
// at the end of its own constructor.
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QWidget>
#include <functional>

#include "platform/data/data.h"
#include "session/event_guard.h"
#include "session/master_store.h"
#include "session/mode_buttons.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

class SingleListMaster : public QWidget, public ModeButtons {
    Q_OBJECT
public:
    // What a member keeps and how it calls it.
    struct Setup {
        QString window;        // objectName of the window
        QString caption;       // window title
        QString title;         // text of the title label
        QString table;         // the table
        QString key_column;    // integer key the server assigns
        QString name_column;   // the column the list shows
        QStringList further_columns;  // written from the further boxes
        QString name_box;      // objectName of the name box
        QString name_label;    // its label
        QString list_header;   // the list's column header
        QString blank_name;    // message for an empty name
    };

    ~SingleListMaster() override;

    // The window's procedures (ade_hide, ade_show, cus_show and cus_hide: ModeButtons).
    void enable_ctrl();
    void disable_ctrl();
    void clear_data();
    // Shows the first row of a query on the table (it must select the key, the name and
    // the further columns); no row empties the boxes.
    void fill_data(const QString& sql, const QVariantList& params = {});
    void fill_list();
    void save_data();
    void update_data();
    void delete_data();

protected:
    explicit SingleListMaster(Setup setup, QWidget* parent = nullptr);

    // Places a further box with its label under the boxes already placed; it is enabled
    // and disabled with the name box.
    void add_entry_box(const QString& label_name, const QString& label_text, QWidget* box);
    // The load steps; a member calls it once its boxes are in place.
    void load();

    // Hooks for the further boxes (nothing to do for a member without any).
    // Puts the shown row's further columns into their boxes, or empties them (rs null).
    virtual void show_further(const orbisk::data::Recordset* rs);
    // Checks the further boxes after the name, in the member's order; on a failure it
    // shows the message, moves the focus and returns false.
    virtual bool check_further(bool updating);
    // Sets the further columns of the row being written.
    virtual void write_further(MasterStore::Row& row);

    const Setup& setup() const { return s_; }
    // The company's rows whose name equals name (in the database's comparison), but not
    // the row with the key except (0: none).
    bool name_taken(const QStringList& names, qint64 except);

    QLabel* Label16;
    QFrame* frame_main;
    QLabel* Label2;
    QLineEdit* txtENum;
    QLabel* Label3;
    QLineEdit* name_box;
    QFrame* Frame2;
    // cmdAdd ... cmdClose: ModeButtons.
    QPushButton* cmdSearch;
    QLineEdit* txtSearch;
    QTreeWidget* ListView1;

    void closeEvent(QCloseEvent* event) override;

private:
    bool eventFilter(QObject* watched, QEvent* event) override;

    QString select_list() const;
    // The table as the shared store reads and writes it.
    MasterStore store() const;
    // Fills the list with the company's names (those beginning with *starts_with, when
    // given), in name order.
    void list_names(const QString* starts_with);
    void show_current();
    void show_newest();
    qint64 shown_key() const;

    void cmdAdd_Click();
    void cmdEdit_Click();
    void cmdDelete_Click();
    void cmdCancel_Click();
    void cmdSearch_Click();
    void txtSearch_Change();
    void txtSearch_LostFocus();
    void ListView1_Show();
    // Runs an event's work; a database failure is reported instead of escaping.
    void guarded(const std::function<void()>& work);

    Setup s_;
    QList<QWidget*> further_;
    int next_row_top_;
    EventGuard guard_;  // stopped when closed: the focus moves of the teardown run no handler
    orbisk::data::Recordset rs_;
};
