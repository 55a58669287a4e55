#pragma once
// The day close: takes the date of the latest sales bill as the day being closed, offers
// to print that day's cash summary (RptcashTrans.rpt), tells which day was closed and
// which is open now, and records today as the open day in OpenDayTbl.
#include <QDateTime>

// The main window's Setting > Close Day.
void close_day();
// Shows the closing and the open day and writes today into OpenDayTbl's first row.
void open_next_day(QDateTime& closing_date);
