/*
 * Adds a password box and a user type box to the single-list window for the table UserTable. The
 * base class is given the table, key and column names and the texts; the three overrides fill the
 * two boxes from a row, check them and put their values into the row to be written. The password
 * goes one way: it is hashed on writing, and the box is emptied whenever a row is shown.
 */
#include "session/frmUserTbl.h"

#include <QComboBox>
#include <QLineEdit>

#include "platform/ui/messages.h"
#include "session/passwords.h"

using namespace orbisk;

frmUserTbl::frmUserTbl(QWidget* parent)
    : SingleListMaster(
          {
              QStringLiteral("frmUserTbl"),
              QStringLiteral("User Table"),
              QStringLiteral("Login User"),
              QStringLiteral("UserTable"),
              QStringLiteral("EntryNo"),
              QStringLiteral("UserName"),
              {QStringLiteral("Password"), QStringLiteral("UserType")},
              QStringLiteral("txtUserName"),
              QStringLiteral("User Name"),
              QStringLiteral("User Name"),
              QStringLiteral("User Name Can't Be Blank"),
          },
          parent)
{
    txtUserName = name_box;

    txtPassword = new QLineEdit;
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);
    txtPassword->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));  // as the sign-in: "*"
    add_entry_box(QStringLiteral("Label1"), QStringLiteral("Password"), txtPassword);

    cmbUserType = new QComboBox;
    cmbUserType->setObjectName(QStringLiteral("cmbUserType"));
    cmbUserType->setEditable(true);
    cmbUserType->setInsertPolicy(QComboBox::NoInsert);
    cmbUserType->setCompleter(nullptr);  // a typed type is stored as typed ("admin" stays so)
    cmbUserType->addItems({QStringLiteral("Admin"), QStringLiteral("Supper User"), QStringLiteral("User")});
    // Adding items to an empty combo box selects the first one; without this a new user would
    // start as "Admin".
    cmbUserType->setCurrentIndex(-1);
    cmbUserType->setEditText(QString());
    add_entry_box(QStringLiteral("Label4"), QStringLiteral("User Type"), cmbUserType);

    // Called once both boxes exist, as show_further uses them without a null test.
    load();
}

// A null rs leaves both boxes blank.
void frmUserTbl::show_further(const data::Recordset* rs)
{
    // The stored password never leaves the database row.
    txtPassword->clear();
    const QString type = rs ? rs->text(QStringLiteral("UserType")) : QString();
    // A type outside the list, such as "admin", gives index -1. The text is set afterwards because
    // changing the index replaces it, so the stored spelling is what shows.
    cmbUserType->setCurrentIndex(cmbUserType->findText(type, Qt::MatchExactly));
    cmbUserType->setEditText(type);
}

// updating changes the wording alone. The password is required on an update too, because
// write_further always writes a new hash.
bool frmUserTbl::check_further(bool updating)
{
    if (txtPassword->text().isEmpty()) {
        ui::msg_box(updating ? QStringLiteral("Password can not be bank") : QStringLiteral("Password can not blank"));
        txtPassword->setFocus();
        return false;
    }
    if (cmbUserType->currentText().isEmpty()) {
        ui::msg_box(QStringLiteral("User Type Can Not Blank"));
        cmbUserType->setFocus();
        return false;
    }
    return true;
}

// Relies on check_further for filled boxes: an empty password would be hashed like any other.
void frmUserTbl::write_further(MasterStore::Row& row)
{
    row.set(QStringLiteral("Password"), hash_password(txtPassword->text()));
    row.set(QStringLiteral("UserType"), cmbUserType->currentText());
}
