/*
 * Adds the contact rows that party windows share to the entry frame, each box bound to its own
 * column.
 */
#include "masters/PartyMaster.h"

// The order of calls sets the row and tab order; boxes placed beside one of these must be built
// afterwards.
void PartyMaster::contact_boxes()
{
    txtAddress = memo_box(QStringLiteral("txtAddress"), QStringLiteral("Address"), QStringLiteral("Address"));
    txtCity = text_box(QStringLiteral("txtCity"), QStringLiteral("City"), QStringLiteral("City"));
    txtPhoneNo = text_box(QStringLiteral("txtPhoneNo"), QStringLiteral("Phone No."), QStringLiteral("PhoneNo"));
    txtFaxNo = text_box(QStringLiteral("txtFaxNo"), QStringLiteral("Fax No."), QStringLiteral("FaxNo"));
    txtEmail = text_box(QStringLiteral("txtEmail"), QStringLiteral("E-mail"), QStringLiteral("EmailId"));
    txtRefName = text_box(QStringLiteral("txtRefName"), QStringLiteral("Ref. Name"), QStringLiteral("RefName"));
    txtMobileNo = text_box(QStringLiteral("txtMobileNo"), QStringLiteral("Mobile no."), QStringLiteral("MobileNo"));
}
