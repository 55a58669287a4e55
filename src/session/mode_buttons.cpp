/*
 * Creates a row of eight push buttons from a layout and then keeps the window's mode solely in
 * which of them are hidden. make_button_row has to run first, because the other methods use the
 * button pointers it fills without testing them. There is no mode variable: show_adding and
 * show_editing change visibility, and button_mode reads it back.
 */
#include "session/mode_buttons.h"

#include <QPushButton>
#include <algorithm>

#include "platform/ui/twips.h"

// The width, 1695, is a little more than the pitch, 1680, so neighbouring buttons overlap by 15
// twips. Delete, at place 2, starts at 120 + 2 * 1680 = 3480.
const ModeButtons::Layout ModeButtons::kMasterRow{120, 1680, 360, 1695, 495, {0, 1, 2, 0, 0, 1, 3, 4},
                                                  "cmdSearch", "Sea&rch"};
const ModeButtons::Layout ModeButtons::kDocumentRow{120, 1215, 240, 1095, 495, {0, 1, 2, 3, 4, 5, 6, 7},
                                                    "cmdRetrive", "&Retrive"};

QPushButton* ModeButtons::make_button_row(QWidget* frame, const Layout& layout)
{
    QPushButton* last = nullptr;
    struct Entry {
        QPushButton** button;
        const char* name;
        const char* caption;
        int place;
    };
    // Within a shared place: Add before Save before Update, Edit before Cancel.
    std::array<Entry, 8> entries{{
        {&cmdAdd, "cmdAdd", "&Add", layout.places[0]},
        {&cmdSave, "cmdSave", "&Save", layout.places[3]},
        {&cmdUpdate, "cmdUpdate", "&Update", layout.places[4]},
        {&cmdEdit, "cmdEdit", "&Edit", layout.places[1]},
        {&cmdCancel, "cmdCancel", "&Cancel", layout.places[5]},
        {&cmdDelete, "cmdDelete", "&Delete", layout.places[2]},
        {&cmdClose, "cmdClose", "C&lose", layout.places[6]},
        {&last, layout.last_name, layout.last_caption, layout.places[7]},
    }};
    // The sort must be stable: on the master row Add, Save and Update all have place 0 and keep
    // the order of the array above.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.place < b.place; });
    for (const Entry& e : entries) {
        auto* b = new QPushButton(QString::fromLatin1(e.caption), frame);
        b->setObjectName(QString::fromLatin1(e.name));
        b->setGeometry(orbisk::ui::rect_twips(layout.left + e.place * layout.pitch, layout.top, layout.width, layout.height));
        *e.button = b;
    }
    return last;
}

void ModeButtons::ade_hide()
{
    cmdAdd->hide();
    cmdEdit->hide();
    cmdDelete->hide();
}

void ModeButtons::ade_show()
{
    cmdAdd->show();
    cmdEdit->show();
    cmdDelete->show();
}

void ModeButtons::cus_show()
{
    cmdCancel->show();
    cmdUpdate->show();
    cmdSave->show();
}

void ModeButtons::cus_hide()
{
    cmdCancel->hide();
    cmdUpdate->hide();
    cmdSave->hide();
}

void ModeButtons::show_adding()
{
    ade_hide();
    cus_show();
    // Has to follow cus_show, which shows Update along with Save and Cancel.
    cmdUpdate->hide();
}

void ModeButtons::show_editing()
{
    ade_hide();
    cus_show();
    cmdSave->hide();
}

EntryMode ModeButtons::button_mode() const
{
    // isHidden reads the button's own state, so the answer holds even while the window itself is
    // not on screen. Save is tested first: with both Save and Update showing, as after cus_show
    // alone, the mode is Adding.
    if (!cmdSave->isHidden())
        return EntryMode::Adding;
    if (!cmdUpdate->isHidden())
        return EntryMode::Editing;
    return EntryMode::Browse;
}
