#pragma once
// OrderForm: what the two order windows (the kitchen order ticket and the supplier order)
// share on top of the document pattern: an OrderLineGrid whose stored lines are the order's,
// a fixed size at the top left of the main window's client area, "Sea&rch" (no action) and
// "&Print" (the order's designer report) beside the pattern's buttons, and a retrieve that
// first shows the entry number it opens.
//
// A member passes its Setup, the name of its designer report and its grid to the
// constructor, calls add_order_buttons where its buttons are made, and places its mode buttons.
#include "billing/DocumentForm.h"

class QPushButton;
class OrderLineGrid;

class OrderForm : public DocumentForm {
    Q_OBJECT
public:
    void RetriveData(const QString& entry_no) override;

    OrderLineGrid* lines() const;

    // Button frame (Frame2), beside the pattern's buttons
    QPushButton* cmdSearch = nullptr;
    QPushButton* cmdPrint = nullptr;

protected:
    // A member's Setup from its window name, tables, grid, Save message, delete refusal and
    // list window, with what the two orders share: a line shows by its name (one without a
    // name stays as stored through an update), a number may repeat, and the other messages.
    static Setup shared_setup(QString name, DocumentStore::Tables tables, LineGrid::Layout grid, QString saved,
                              QString delete_failed, QString list_window);
    // report: the order's designer report ("rptPODetails").
    OrderForm(Setup setup, QString report, QWidget* parent, GridFactory grid_factory);

    bool event(QEvent* e) override;
    DocumentStore::Lines line_values() const override;
    // Makes cmdSearch and cmdPrint in Frame2 and places them with Close and Retrive, in tab
    // order after Cancel; the member places its mode buttons.
    void add_order_buttons();
    // Row 0 offers the items afresh, its code and name boxes empty (init_lists).
    void fill_row0_lists();
    // An empty text as an empty text, never as no value.
    static QString non_null(const QString& s);

private:
    void cmdPrint_Click();

    QString report_;
};
