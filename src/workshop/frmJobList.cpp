/*
 * Sets up the form in which workshop jobs are entered, searched and kept in JobTbl. A settings
 * function hands the base form its table, messages, size and list columns. The constructor then
 * creates the boxes, moves them to this window's own places, and states what must be filled in and
 * what must be unique. Loading comes last, when all of that is in place.
 */
#include "workshop/frmJobList.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTreeWidget>

#include "platform/ui/twips.h"

using orbisk::ui::px;
using orbisk::ui::rect_twips;

namespace {
MasterForm::Setup job_setup()
{
    MasterForm::Setup s;
    s.name = QStringLiteral("frmJobList");
    s.caption = QStringLiteral("Job List");
    s.title = QStringLiteral("Job List");
    s.table = QStringLiteral("JobTbl");
    s.company_rows = false;
    // The messages are kept in the settings so that the constructor can use them again: name_blank
    // in its checks and name_exists in both duplicate rules.
    s.texts.not_found = QStringLiteral("Job Not Found");
    s.texts.name_blank = QStringLiteral("Job Description Can't Be Blank");
    s.texts.name_exists = QStringLiteral("Job Code already exits. Please Enter Another Job Code Number");
    s.texts.added = QStringLiteral("Job added succussfully");
    s.texts.updated = QStringLiteral("Job List updated succussfully");
    s.texts.ask_delete = QStringLiteral("Are you sure  you want to delete Job ");
    // Leaves a margin around the job list, which ends at 9360 + 4935 = 14295 across and 1080 +
    // 7335 = 8415 down.
    s.width_twips = 14800;
    s.height_twips = 9345;
    s.list_columns = QStringList{QStringLiteral("JobCode"), QStringLiteral("JobDesc")};
    s.list_headers = QStringList{QStringLiteral("Job Code"), QStringLiteral("Job Desciption")};
    // Update is reached only through Edit, which needs a job on show.
    s.update_checks_entry_no = false;
    return s;
}
}  // namespace

frmJobList::frmJobList(QWidget* parent) : MasterForm(job_setup(), parent)
{
    // The calls that make boxes give the control's name first; the last name before any options or
    // items is the JobTbl column it stands for.
    txtJobENum = entry_box(QStringLiteral("txtJobENum"), QStringLiteral("JobENum"));
    txtJobCode = text_box(QStringLiteral("txtJobCode"), QStringLiteral("Job Code"), QStringLiteral("JobCode"), {.upper = Upper::Always});
    // The search and the second column of the list go by the description.
    txtJobDesc = name_box(QStringLiteral("txtJobDesc"), QStringLiteral("Job Desc."), QStringLiteral("JobDesc"));
    // The job type stays chosen when the boxes are emptied.
    cmbJobType = choice_box(QStringLiteral("cmbJobType"), QStringLiteral("Job Type"), QStringLiteral("JobType"),
                            {QStringLiteral("Mechanic")}, {.clear = Clear::Keep});
    txtAmount = text_box(QStringLiteral("txtAmount"), QStringLiteral("Amount"), QStringLiteral("Amount"),
                         {.kind = Kind::Number, .filter = Filter::Decimal});
    txtNarration = memo_box(QStringLiteral("txtNarration"), QStringLiteral("Narration"), QStringLiteral("Narration"));

    QLabel* Label9 = search_caption(QStringLiteral("Label9"), QStringLiteral("Job Desc."));

    // The job window's own places (twips) and fonts: captions 12 point bold, boxes and the
    // job type list 9.75 point bold, in a frame without a border.
    QFont caption_font = font();
    caption_font.setPointSizeF(12);
    caption_font.setBold(true);
    QFont box_font = font();
    box_font.setPointSizeF(9.75);
    box_font.setBold(true);
    frame_main->setFrameShape(QFrame::NoFrame);
    struct Place {
        QWidget* box;
        const char* caption;
        int caption_left, caption_top;
        QRect box_place;
    };
    // Boxes start 600 twips apart, from 240 down to the narration at 3240. The narration's caption
    // sits 120 lower than its box's top, because that box is 1485 high and the caption belongs
    // beside its first line.
    for (const Place& p : {Place{txtJobENum, "Label2", 1680, 240, {2880, 240, 1575, 405}},
                           Place{txtJobCode, "Label3", 1560, 840, {2880, 840, 3375, 405}},
                           Place{txtJobDesc, "Label13", 1560, 1440, {2880, 1440, 3375, 405}},
                           Place{cmbJobType, "Label4", 1560, 2040, {2880, 2040, 3375, 360}},
                           Place{txtAmount, "Label10", 1560, 2640, {2880, 2640, 3375, 405}},
                           Place{txtNarration, "Label1", 1560, 3360, {2880, 3240, 3375, 1485}}}) {
        p.box->setFont(box_font);
        // A box may have no caption label, in which case only the font is skipped.
        if (QLabel* l = caption_of(p.box))
            l->setFont(caption_font);
        put(p.box, QString::fromLatin1(p.caption), p.caption_left, p.caption_top, p.box_place);
    }
    // These two captions belong to no box in the table above, so they get their font and alignment
    // here.
    for (QLabel* l : {Label16, Label9}) {
        l->setFont(caption_font);
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    // The size hint depends on the font, so this has to come after the loop that sets it;
    // otherwise the label would be sized for the old font.
    Label16->setGeometry(QRect(QPoint(px(4920), px(120)), Label16->sizeHint()));
    txtSearch->setFont(box_font);
    // The search box ends at 600 + 480 = 1080, where the list begins, and both end at 14295 on the
    // right. Moving one means moving the other.
    txtSearch->setGeometry(rect_twips(10680, 600, 3615, 480));
    place_caption(Label9, 9480, 720, txtSearch);
    ListView1->setGeometry(rect_twips(9360, 1080, 4935, 7335));

    // Only a blank code moves the focus.
    const std::vector<Check> checks = {{txtJobCode, QStringLiteral("Job Code Can't Be Blank")},
                                       {txtJobDesc, setup_.texts.name_blank, false},
                                       {cmbJobType, QStringLiteral("Please Select Any One Job Type"), false}};
    // Saving and updating share one set of checks, so a rule added to it holds for both. The
    // checks point to the boxes, which therefore have to be created first.
    save_checks = checks;
    update_checks = checks;
    // A code, and a description, belong to one job over the whole table; one message
    // serves both.
    setup_.duplicates = {{QStringLiteral("JobCode"), txtJobCode, setup_.texts.name_exists},
                            {QStringLiteral("JobDesc"), txtJobDesc, setup_.texts.name_exists}};
    // Kept last, so that the form does not load before its boxes, checks and duplicate rules are
    // set.
    load();
}
