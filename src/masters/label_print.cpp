#include "masters/label_print.h"

#include <QString>
#include <QWidget>

// Stand-in until the label job is built: prints nothing.
void print_item_labels(QWidget*, const QString&, const QString&, const QString&, const QString&) {}
