/*
 * Builds the estimate window from a table-driven header, a job grid, a product grid and a button
 * strip. The header and the strip come from free functions that take the target widget, so other
 * windows can use them; for a job card a second table is laid over the first. The constructor
 * creates both grids, then sets each one up before showing the lists of its row 0. Closing or
 * destroying the window stops both grids first, and the first showing maximises it.
 */
#include "workshop/frmEstimate.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTextEdit>

#include "platform/ui/twips.h"
#include "platform/ui/window_frame.h"
#include "workshop/EstimateGrid.h"

using namespace orbisk;

namespace {

// Chooses the widget build_estimate_header makes. Text and note boxes are made disabled, while
// lists, dates and times stay open to the user.
enum class Kind { Text, List, Date, Time, Note };

// Places are in twips. A label has no width of its own: it runs from label_left to left, so Entry
// No gets 1560 - 120 = 1440. A null tool_tip means none.
struct HeaderControl {
    const char* label;
    const char* name;
    Kind kind;
    int left, top, width, height;
    int label_left;
    const char* tool_tip;
};

// The estimate's header, in the order the controls stand.
const HeaderControl kHeader[] = {
    {"Entry No", "txtEstNo", Kind::Text, 1560, 120, 2535, 360, 120, nullptr},
    {"Estimate No", "Text1", Kind::Text, 6120, 120, 2415, 360, 4800, nullptr},
    {"Estimate Date", "DTPicker2", Kind::Date, 10200, 120, 2535, 375, 8640, nullptr},
    {"Ro Made By", "Combo4", Kind::List, 13800, 120, 2535, 360, 12840, nullptr},
    {"Cust. Name", "cmbJobType", Kind::List, 1560, 600, 3135, 360, 120, nullptr},
    {"Contact No", "Text2", Kind::Text, 6120, 600, 2415, 360, 4800, nullptr},
    {"Job Type", "Combo3", Kind::List, 10200, 600, 2535, 360, 8760, nullptr},
    {"M.O,P.", "Combo5", Kind::List, 13800, 600, 2655, 360, 12840, "Mod Of Payment"},
    {"Reg. No", "Combo1", Kind::List, 1560, 1080, 3135, 360, 120, nullptr},
    {"Vehical ", "Text3", Kind::Text, 6120, 1080, 2415, 360, 4920, nullptr},
    {"Engine No", "Text14", Kind::Text, 10200, 1080, 2535, 360, 8760, nullptr},
    {"Vin No.", "Text9", Kind::Text, 13800, 1080, 2655, 360, 12840, nullptr},
    {"Chasis No.", "Text4", Kind::Text, 1560, 1560, 3135, 360, 120, nullptr},
    {"Colour", "Text13", Kind::Text, 6120, 1560, 2415, 360, 4920, nullptr},
    {"Fuel", "Combo2", Kind::List, 10200, 1560, 2535, 360, 8760, nullptr},
    {"Est. Amt", "Text8", Kind::Text, 13800, 1560, 2655, 360, 12840, nullptr},
    {"Ins. Comp", "Text6", Kind::Text, 1560, 2040, 3135, 360, 120, "Mod Of Payment"},
    {"Ins. No.", "Text5", Kind::Text, 6120, 2040, 2415, 360, 4920, "Mod Of Payment"},
    {"Ins. Inspector", "Text10", Kind::Text, 10200, 2040, 2535, 360, 8640, "Mod Of Payment"},
    {"Note", "Text7", Kind::Note, 13800, 2040, 2655, 840, 12840, nullptr},
    {"In Time", "DTPicker3", Kind::Time, 1560, 2520, 2415, 375, 120, nullptr},
    {"In Km", "Text12", Kind::Text, 6120, 2520, 2415, 360, 4920, nullptr},
    {"Est Delv Date", "DTPicker1", Kind::Date, 10200, 2520, 2535, 375, 8760, nullptr},
};

// Where the job cards differ: the label's caption and place, the control's left and width.
struct CardChange {
    // The key: it has to equal a name in kHeader exactly, or the entry changes nothing. Top,
    // height, kind and tool tip are not replaced.
    const char* name;
    const char* label;
    int label_left;
    int left, width;
};
// Controls not listed here keep their places from kHeader. DTPicker2, for example, shrinks from
// 2535 to 2055 and ends at 10320 + 2055 = 12375, clear of Combo4's caption, which moves left to
// 12720.
const CardChange kJobCard[] = {
    {"Text1", "Est. No.", 4920, 6120, 2415},      {"DTPicker2", "Est. Date", 9120, 10320, 2055},
    {"Combo4", "Ro Made By", 12720, 13800, 2655}, {"Combo3", "Job Type", 9120, 10320, 2055},
    {"Combo5", "M.O.P.", 12720, 13800, 2655},     {"Text14", "Engine No", 9120, 10320, 2055},
    {"Text9", "Vin No.", 12720, 13800, 2655},     {"Combo2", "Fuel", 9120, 10320, 2055},
    {"Text8", "Est. Amt", 12720, 13800, 2655},    {"Text10", "Ins. Insp.", 9120, 10320, 2055},
    {"DTPicker1", "Delv. Date", 9120, 10320, 2055},
};

}  // namespace

void build_estimate_header(QWidget* w, bool job_card)
{
    QFont label_font = w->font();
    label_font.setPointSizeF(job_card ? 12 : 11.25);
    label_font.setBold(job_card);
    for (const HeaderControl& h : kHeader) {
        // A copy, because kHeader is constant and also serves the windows built without the job
        // card changes.
        HeaderControl c = h;
        const char* caption = h.label;
        if (job_card)
            for (const CardChange& d : kJobCard)
                if (qstrcmp(d.name, h.name) == 0) {
                    caption = d.label;
                    c.label_left = d.label_left;
                    c.left = d.left;
                    c.width = d.width;
                }
        auto* l = new QLabel(QString::fromLatin1(caption), w);
        l->setObjectName(QStringLiteral("lbl") + QString::fromLatin1(h.name));
        l->setFont(label_font);
        // A caption longer than its place grows to the left, so that it ends where its box begins.
        QRect place = ui::rect_twips(c.label_left, c.top, c.left - c.label_left, 315);
        // QRect::right() is left + width - 1, hence the + 1. A place starting at 100 and 90 wide
        // has its right at 189; if the text needs 120, left becomes 70 and the right edge stays
        // put.
        if (const int need = l->sizeHint().width(); place.width() < need)
            place.setLeft(place.right() + 1 - need);
        l->setGeometry(place);
        // Set by each case below. A new Kind needs its own case, or the lines after the switch
        // would use a null pointer.
        QWidget* box = nullptr;
        switch (c.kind) {
        case Kind::Text: {
            auto* e = new QLineEdit(w);
            e->setEnabled(false);
            box = e;
            break;
        }
        case Kind::List: {
            auto* cb = new QComboBox(w);
            cb->addItem(QStringLiteral("Mechanic"));
            // Adding the first item to an empty combo box selects it, so the selection is cleared
            // afterwards and the list opens blank.
            cb->setCurrentIndex(-1);
            box = cb;
            break;
        }
        case Kind::Date: {
            // Date and time boxes have no blank state here: they start at the moment the window is
            // built.
            auto* d = new QDateEdit(QDate::currentDate(), w);
            d->setCalendarPopup(true);
            d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
            box = d;
            break;
        }
        case Kind::Time: {
            auto* t = new QTimeEdit(QTime::currentTime(), w);
            t->setDisplayFormat(QStringLiteral("HH:mm"));
            box = t;
            break;
        }
        case Kind::Note: {
            auto* t = new QTextEdit(w);
            t->setEnabled(false);
            t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            box = t;
            break;
        }
        }
        box->setObjectName(QString::fromLatin1(h.name));
        box->setGeometry(ui::rect_twips(c.left, c.top, c.width, c.height));
        if (h.tool_tip) {
            box->setToolTip(QString::fromLatin1(h.tool_tip));
            l->setToolTip(QString::fromLatin1(h.tool_tip));
        }
        l->setBuddy(box);
    }
}

void build_estimate_buttons(QWidget* w, int top)
{
    // The buttons are children of the strip, so their lefts count from its edge: cmdAdd at 600
    // stands at 2760 in the window. Buttons given the same left share one place, with the one made
    // last on top.
    auto* strip = new QWidget(w);
    strip->setObjectName(QStringLiteral("Frame2"));
    strip->setGeometry(ui::rect_twips(2160, top, 9375, 495));
    struct B {
        const char* name;
        const char* caption;
        int left;
    };
    // All shown, none with an action.
    for (const B& b : {B{"cmdAdd", "&Add", 600}, B{"cmdSave", "&Save", 600}, B{"cmdUpdate", "&Update", 600},
                       B{"cmdEdit", "&Edit", 2280}, B{"cmdCancel", "&Cancel", 2280}, B{"cmdDelete", "&Delete", 3960},
                       B{"cmdClose", "C&lose", 5640}, B{"cmdSearch", "Sea&rch", 7320}}) {
        auto* p = new QPushButton(QString::fromLatin1(b.caption), strip);
        p->setObjectName(QString::fromLatin1(b.name));
        p->setGeometry(ui::rect_twips(b.left, 0, 1695, 495));
    }
}

frmEstimate::frmEstimate(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmEstimate"));
    setWindowTitle(QStringLiteral("Estimate "));
    // The size before maximising; showEvent enlarges the window when it first appears.
    resize(ui::px(4680), ui::px(3090));
    build_estimate_header(this, false);
    jobs_ = new EstimateGrid(this, EstimateGrid::Kind::Jobs);
    products_ = new EstimateGrid(this, EstimateGrid::Kind::Products);
    // The product grid ends at 6000 + 2955 = 8955, which leaves 45 twips above the strip.
    build_estimate_buttons(this, 9000);
    // Load: both grids as one row, row 0's lists filled.
    for (EstimateGrid* g : {jobs_, products_}) {
        g->setup();
        g->show_lists(0, true);
        g->set_text(LineGrid::SrNo, 0, QStringLiteral("1"));
    }
}

frmEstimate::~frmEstimate()
{
    // Deleting a widget sends no close event, so the grids are stopped here too. It has to happen
    // before the QWidget destructor deletes the child widgets, while both grids still exist.
    jobs_->stop();
    products_->stop();
}

void frmEstimate::closeEvent(QCloseEvent* e)
{
    // Stopped before the base class handles the event, so that focus changes during closing start
    // no lookup or jump to another row.
    jobs_->stop();
    products_->stop();
    QWidget::closeEvent(e);
}

void frmEstimate::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // A window gets a show event each time it is shown again. Without this test it would be
    // maximised anew after the user had changed its size.
    if (shown_)
        return;
    // Set before the call, so that a show event caused by maximising returns early.
    shown_ = true;
    ui::maximise_in_main_window(this);
}
