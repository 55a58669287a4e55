#include "session/close_day.h"

#include <QLocale>

#include "platform/data/data.h"
#include "platform/report/report.h"
#include "platform/ui/messages.h"
#include "session/session.h"

using namespace orbisk;

namespace {

// A date as the workstation writes it; the time of day follows when there is one.
QString date_text(const QDateTime& dt)
{
    const QLocale loc;
    QString t = loc.toString(dt.date(), QLocale::ShortFormat);
    if (dt.time() != QTime(0, 0))
        t += QLatin1Char(' ') + loc.toString(dt.time(), QStringLiteral("HH:mm:ss"));
    return t;
}

void print_cash_summary(const QDateTime& closing)
{
    try {
        report::Application app;
        report::ReportPtr rpt = app.open_report(report::report_path(QStringLiteral("RptcashTrans.rpt")));
        // The day being closed is both ends of the summary's date range.
        rpt->parameter_fields().item(2).add_current_value(closing);
        rpt->parameter_fields().item(3).add_current_value(closing);
        rpt->print_out();
    } catch (const report::ReportError& e) {
        report::show_report_error(e);
    }
}

}  // namespace

void close_day()
{
    try {
        const QVariant latest = db_connection->scalar(QStringLiteral("Select max(BillDate) from Sales_Header_Tbl"));
        QDateTime closing = data::to_datetime(latest);
        if (!closing.isValid()) {
            // No bill at all: there is no day to close, and the open day stays as it is.
            ui::msg_box(QStringLiteral("There is no sales bill yet, so there is no day to close."), ui::Icon::Information);
            return;
        }
        if (ui::ask_yes_no(date_text(closing) + QStringLiteral("Day Closed....Do you want Summery report"), ui::Icon::None))
            print_cash_summary(closing);
        open_next_day(closing);
    } catch (const data::DbError& e) {
        ui::msg_box(QStringLiteral("The day could not be closed:\n") + e.text(), ui::Icon::Exclamation);
    }
}

void open_next_day(QDateTime& closing_date)
{
    const QDate today = QDate::currentDate();
    ui::msg_box(QStringLiteral("Closing Day ") + date_text(closing_date) + QStringLiteral("  Open Day ") +
                    date_text(today.startOfDay()),
                ui::Icon::None);
    data::Recordset rs;
    rs.open(QStringLiteral("Select * from OpenDayTbl"), db_connection);
    if (rs.eof())
        return;
    rs.set(QStringLiteral("OpenDay"), today);
    rs.update();
}
