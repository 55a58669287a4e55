/*
 * Passes the four texts of a label request on unchanged to orbisk::masters::print_labels.
 */
#include "masters/label_print.h"

#include <QString>
#include <QWidget>

#include "masters/label_job.h"

void print_item_labels(QWidget*, const QString& code, const QString& name, const QString& mrp, const QString& quantity)
{
    orbisk::masters::print_labels(code, name, mrp, quantity);
}
