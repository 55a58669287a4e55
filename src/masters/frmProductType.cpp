/*
 * Sets up a one-name master for ProductTypeTbl by handing SingleListMaster its texts and field
 * names.
 */
#include "masters/frmProductType.h"

// The texts are matched by position, so swapping two of them still compiles.
frmProductType::frmProductType(QWidget* parent)
    : SingleListMaster(
          {
              QStringLiteral("frmProductType"),
              QStringLiteral("Product Type"),
              QStringLiteral("Product Type"),
              QStringLiteral("ProductTypeTbl"),
              QStringLiteral("ProdTypeENum"),
              QStringLiteral("ProdType"),
              {},
              QStringLiteral("txtProdType"),
              QStringLiteral("Product Type"),
              QStringLiteral("Product Type"),
              QStringLiteral("Product Type Can't Be Blank"),
          },
          parent)
{
    // Another pointer to the base's box, not a second box.
    txtProdType = name_box;
    load();
}
