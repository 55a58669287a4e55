/*
 * Builds the employee window on top of MasterForm. employee_setup fills the Setup that the base
 * constructor takes: table, captions, message texts, size and list header. The constructor then
 * makes each box through an inherited helper, which is given the widget's name and the column it
 * stands for, sets the checks for blank boxes and ends with load.
 */
#include "masters/frmEmployee.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {
MasterForm::Setup employee_setup()
{
    MasterForm::Setup s;
    s.name = QStringLiteral("frmEmployee");
    s.caption = QStringLiteral("Employee Details");
    // Copies the caption, so it has to stay after the line that sets it.
    s.title = s.caption;
    s.table = QStringLiteral("EmployeeTbl");
    s.texts = MasterForm::texts_for(QStringLiteral("Employee"));
    s.width_twips = 13590;
    s.height_twips = 9345;
    s.list_headers = QStringList{QStringLiteral("Employee Name")};
    return s;
}
}  // namespace

frmEmployee::frmEmployee(QWidget* parent) : MasterForm(employee_setup(), parent)
{
    txtEmpENum = entry_box(QStringLiteral("txtEmpENum"), QStringLiteral("EmpEnum"));
    txtEmpName = name_box(QStringLiteral("txtEmpName"), QStringLiteral("Emp. Name"), QStringLiteral("EmpName"));
    // "CLEANER " keeps its trailing blank, in the list and in the stored row.
    cmbDesignation = choice_box(QStringLiteral("cmbDesignation"), QStringLiteral("Designation"), QStringLiteral("EmpDesignation"),
                                {QStringLiteral("COOK"), QStringLiteral("STAF"), QStringLiteral("HELPER"), QStringLiteral("CLEANER "),
                                 QStringLiteral("MANAGER"), QStringLiteral("CASHER"), QStringLiteral("DIRECTOR"),
                                 QStringLiteral("PARTNER"), QStringLiteral("OWNER")},
                                {.clear = Clear::Keep});
    txtAddress = memo_box(QStringLiteral("txtAddress"), QStringLiteral("Address"), QStringLiteral("Address"));
    txtCity = text_box(QStringLiteral("txtCity"), QStringLiteral("City"), QStringLiteral("City"));
    txtPhoneNo = text_box(QStringLiteral("txtPhoneNo"), QStringLiteral("Phone No."), QStringLiteral("PhoneNo"));
    txtMobileNo = text_box(QStringLiteral("txtMobileNo"), QStringLiteral("Mobile No."), QStringLiteral("MobileNO"));
    txtEmail = text_box(QStringLiteral("txtEmail"), QStringLiteral("E-mail"), QStringLiteral("EmailId"));
    // A number box that also filters its input for decimals; txtOpBal in frmSupplier has the
    // number kind without a filter.
    txtSalary = text_box(QStringLiteral("txtSalary"), QStringLiteral("Salary"), QStringLiteral("Salary"),
                         {.kind = Kind::Number, .filter = Filter::Decimal});
    DTPJoinDate = date_box(QStringLiteral("DTPJoinDate"), QStringLiteral("Join Date"), QStringLiteral("JoinDate"));
    DTPLeavingDate = date_box(QStringLiteral("DTPLeavingDate"), QStringLiteral("Leaving Date"), QStringLiteral("LeavingDate"));

    // One text for both check lists, so saving and updating complain about a blank designation in
    // the same words.
    const QString designation_blank = QStringLiteral("Designation Can't Be Blank");
    save_checks = {{txtEmpName, setup_.texts.name_blank}, {cmbDesignation, designation_blank}};
    // Update requires the designation, not the name.
    update_checks = {{cmbDesignation, designation_blank}};
    // Stays last: the boxes and the check lists are set up only in this constructor, so the base
    // constructor could not do this for them.
    load();
}
