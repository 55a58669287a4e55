#pragma once
// The second job card layout ("Form2"): see frmJobCard.h.
#include <QWidget>

class frmJobCard1 : public QWidget {
    Q_OBJECT
public:
    explicit frmJobCard1(QWidget* parent = nullptr);
};
