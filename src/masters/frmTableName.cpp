/*
 * Sets up a one-name master for tableTbl; SingleListMaster gets the texts by position and does the
 * rest.
 */
#include "masters/frmTableName.h"

frmTableName::frmTableName(QWidget* parent)
    : SingleListMaster(
          {
              QStringLiteral("frmTableName"),
              QStringLiteral("Tables"),
              QStringLiteral("Tables"),
              QStringLiteral("tableTbl"),
              QStringLiteral("TblEntryNo"),
              QStringLiteral("TableName"),
              {},
              QStringLiteral("txtTableName"),
              QStringLiteral("Table Name"),
              QStringLiteral("Table Name"),
              QStringLiteral("Table Name Can't Be Blank"),
          },
          parent)
{
    // The box belongs to the base, which has made it by now; this only gives it a second name.
    txtTableName = name_box;
    load();
}
