#pragma once
// ModeButtons: the button row of the master and document windows.
//
// The row holds "&Add" `cmdAdd`, "&Edit" `cmdEdit`, "&Delete" `cmdDelete`, "&Save" `cmdSave`,
// "&Update" `cmdUpdate`, "&Cancel" `cmdCancel`, "C&lose" `cmdClose` and a last button of the
// window's own (Search or Retrive). A Layout gives each button a place; places stand at a
// fixed pitch, and buttons that share a place stand on one another (the modes never show two
// of them at once). The buttons are made in place order, so the default focus order runs
// along the row.
//
// The visible buttons tell the window's mode:
//   browse   Add, Edit, Delete
//   adding   Save, Cancel
//   editing  Update, Cancel
// Close and the last button always show.
//
// A window derives from ModeButtons beside QWidget, calls make_button_row() with its button
// frame, and keeps the last button it returns. ade_hide / ade_show / cus_show / cus_hide are
// the mode procedures every such window has.
#include <array>

class QPushButton;
class QWidget;

enum class EntryMode { Browse, Adding, Editing };

class ModeButtons {
public:
    struct Layout {
        // Twips inside the button frame: the button at place n stands at left + n * pitch.
        int left, pitch, top, width, height;
        // The place of Add, Edit, Delete, Save, Update, Cancel, Close and the last button.
        std::array<int, 8> places;
        const char* last_name;
        const char* last_caption;
    };
    // The master windows: Add, Save and Update share the first place, Edit and Cancel the
    // second, Delete the third, Close the fourth and Search the fifth.
    static const Layout kMasterRow;
    // The document windows: every button its own place, Retrive last.
    static const Layout kDocumentRow;

    void ade_hide();
    void ade_show();
    void cus_show();
    void cus_hide();

    // The mode the visible buttons tell.
    EntryMode button_mode() const;

    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdEdit = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdUpdate = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdClose = nullptr;

protected:
    ModeButtons() = default;
    ~ModeButtons() = default;
    // Makes the buttons in the frame; returns the last one.
    QPushButton* make_button_row(QWidget* frame, const Layout& layout);
    // Add's buttons (Save, Cancel) and Edit's (Update, Cancel).
    void show_adding();
    void show_editing();
};
