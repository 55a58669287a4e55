#include "workshop/frmVehicalType.h"

#include <QLabel>
#include <QLineEdit>

namespace {
MasterForm::Setup vehicle_model_setup()
{
    MasterForm::Setup s;
    s.name = QStringLiteral("frmVehicalType");
    s.caption = QStringLiteral("Vehical Type");
    s.title = QStringLiteral("Vehical Name");
    s.table = QStringLiteral("VehicalTypeTbl");
    s.company_rows = false;
    s.layout = MasterForm::Layout::SingleList;
    s.texts.not_found = QStringLiteral("Vehical Type Not Found");
    s.texts.name_blank = QStringLiteral("Vehical Name Can't Be Blank");
    s.texts.name_exists = QStringLiteral("Vehical Name already exits");
    s.texts.added = QStringLiteral("Vehical type added succussfully");
    s.texts.updated = QStringLiteral("Vehical Type updated succussfully");
    s.texts.ask_delete = QStringLiteral("Are you sure  you want to vehical model ");
    s.width_twips = 13580;
    s.height_twips = 7260;
    s.list_headers = QStringList{QStringLiteral("Reg. No")};
    // Update is reached only through Edit, which needs a model on show.
    s.update_checks_entry_no = false;
    return s;
}
}  // namespace

frmVehicalType::frmVehicalType(QWidget* parent) : MasterForm(vehicle_model_setup(), parent)
{
    txtVehicalTypeENum = entry_box(QStringLiteral("txtVehicalTypeENum"), QStringLiteral("VehicalTypeENum"));
    txtVehicalName = name_box(QStringLiteral("txtVehicalName"), QStringLiteral("Vehical Name"), QStringLiteral("VehicalName"));
    txtManufacturer = text_box(QStringLiteral("txtManufacturer"), QStringLiteral("Manufacturer"), QStringLiteral("Manufacturer"),
                               {.upper = Upper::Always});
    const std::vector<Check> checks = {{txtVehicalName, setup_.texts.name_blank},
                                       {txtManufacturer, QStringLiteral("Manufacturer Can't Blanl")}};
    save_checks = checks;
    update_checks = checks;
    // A model's name is one model's over the whole table (the default test of name_box,
    // on a table without a company).

    // The boxes' own places (twips), and the frame's 12 point bold font in the search box too.
    put(txtVehicalTypeENum, QStringLiteral("Label2"), 1200, 360, {2880, 360, 2295, 405});
    put(txtVehicalName, QStringLiteral("Label3"), 1200, 960, {2880, 990, 3495, 405});
    put(txtManufacturer, QStringLiteral("Label1"), 1200, 1680, {2880, 1680, 3495, 405});
    txtSearch->setFont(frame_main->font());
    load();
}
