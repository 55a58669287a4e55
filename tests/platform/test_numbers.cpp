// val() and the number formatter as every window uses them.
#include <QtTest>

#include "platform/ui/numbers.h"

using orbisk::ui::num_str;
using orbisk::ui::val;

// Checks val(), which reads the number at the start of a text, and num_str(), which writes a
// number as text, against tables of cases and then against each other. Qt Test runs a test
// function once for each row its _data partner adds, pairing the two by name, so the column names
// given there must match the ones fetched.
class TestNumbers : public QObject {
    Q_OBJECT
private slots:
    void val_reads_the_leading_number_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("blanks") << "   " << 0.0;
        QTest::newRow("integer") << "42" << 42.0;
        QTest::newRow("leading blanks") << "  12.5" << 12.5;
        QTest::newRow("stops at letter") << "12abc" << 12.0;
        QTest::newRow("stops at second point") << "1.5.2" << 1.5;
        QTest::newRow("point first") << ".5" << 0.5;
        QTest::newRow("negative") << "-3.25" << -3.25;
        QTest::newRow("no number") << "abc" << 0.0;
        QTest::newRow("inner blank stops") << "1 2" << 1.0;
        QTest::newRow("exponent") << "1e3" << 1000.0;
        // An e with no digits after it is not an exponent, so reading ends before it.
        QTest::newRow("bare e") << "2e" << 2.0;
        QTest::newRow("trailing point") << "7." << 7.0;
        QTest::newRow("comma is not a point") << "1,5" << 1.0;
    }
    void val_reads_the_leading_number()
    {
        QFETCH(QString, text);
        QFETCH(double, expected);
        // QCOMPARE allows doubles a tiny relative error, but none against 0.0, so a text without a
        // number must give exactly zero.
        QCOMPARE(val(text), expected);
    }

    void num_str_writes_fifteen_digits_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("zero") << 0.0 << "0";
        QTest::newRow("integer") << 100.0 << "100";
        QTest::newRow("trailing zeros dropped") << 94.5 << "94.5";
        // In binary this sum is 0.30000000000000004; cut to fifteen digits it is
        // 0.300000000000000, and the trailing zeros go.
        QTest::newRow("binary fraction") << 0.1 + 0.2 << "0.3";
        QTest::newRow("negative") << -12.75 << "-12.75";
        QTest::newRow("no grouping") << 1234567.0 << "1234567";
        QTest::newRow("fifteen digits") << 123456789012345.0 << "123456789012345";
        // Sixteen digits before the point are one more than fifteen can write in full, so the
        // exponent form begins here.
        QTest::newRow("large uses exponent") << 1e15 << "1E+15";
        QTest::newRow("small uses exponent") << 0.00001 << "1E-05";
        QTest::newRow("small fixed") << 0.0001 << "0.0001";
        QTest::newRow("rounded to 15") << 2.0 / 3.0 << "0.666666666666667";
        QTest::newRow("one third times three") << (1.0 / 3.0) * 3.0 << "1";
    }
    void num_str_writes_fifteen_digits()
    {
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(num_str(value), expected);
    }

    void round_trip()
    {
        // These values need far fewer than fifteen digits, so writing them loses nothing and
        // reading gives them back.
        for (double v : {4.5, 10.0, 0.25, 99999.99, -1.5})
            QCOMPARE(val(num_str(v)), v);
    }
};

QTEST_APPLESS_MAIN(TestNumbers)
#include "test_numbers.moc"
