#pragma once
// The barcode label job of the item master's "Print Label" button: labels for the item whose
// code, name and MRP the boxes hold, as many as the quantity box asks for (three to a strip).
// Every argument is the box's text as it stands when the button is pressed.
class QWidget;
class QString;

void print_item_labels(QWidget* parent, const QString& code, const QString& name, const QString& mrp,
                       const QString& quantity);
