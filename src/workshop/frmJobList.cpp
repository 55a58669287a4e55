#include "workshop/frmJobList.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>


namespace {
MasterForm::Setup job_setup()
{
    MasterForm::Setup s;
    s.name = QStringLiteral("frmJobList");
    s.caption = QStringLiteral("Job List");
    s.title = QStringLiteral("Job List");
    s.table = QStringLiteral("JobTbl");
    s.company_rows = false;
    s.texts.not_found = QStringLiteral("Job Not Found");
    s.texts.name_blank = QStringLiteral("Job Description Can't Be Blank");
    s.texts.name_exists = QStringLiteral("Job Code already exits. Please Enter Another Job Code Number");
    s.texts.added = QStringLiteral("Job added succussfully");
    s.texts.updated = QStringLiteral("Job List updated succussfully");
    s.texts.ask_delete = QStringLiteral("Are you sure  you want to delete Job ");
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

    search_caption(QStringLiteral("Label9"), QStringLiteral("Job Desc."));

    // Only a blank code moves the focus.
    const std::vector<Check> checks = {{txtJobCode, QStringLiteral("Job Code Can't Be Blank")},
                                       {txtJobDesc, setup_.texts.name_blank, false},
                                       {cmbJobType, QStringLiteral("Please Select Any One Job Type"), false}};
    save_checks = checks;
    update_checks = checks;
    // A code, and a description, belong to one job over the whole table; one message
    // serves both.
    setup_.duplicates = {{QStringLiteral("JobCode"), txtJobCode, setup_.texts.name_exists},
                            {QStringLiteral("JobDesc"), txtJobDesc, setup_.texts.name_exists}};
    load();
}
