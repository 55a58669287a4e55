// Links the data layer with nothing but Qt Core and Qt Sql: the build fails here when the
// data layer comes to need widgets, printing or CUPS. Run as a test, it converts a date.
#include <QCoreApplication>
#include <cstdio>

#include "platform/data/data.h"

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QDate d = orbisk::data::to_date(QStringLiteral("2026-03-05"));
    if (d != QDate(2026, 3, 5)) {
        std::fprintf(stderr, "to_date gave %s\n", qPrintable(d.toString(Qt::ISODate)));
        return 1;
    }
    return 0;
}
