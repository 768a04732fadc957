#pragma once
// The check list from which the user ticks entries and takes them over ("Liste"). The caller
// fills CLB and shows it modally; result 1 takes the ticks over, 2 is cancel.
#include <QDialog>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QToolButton;


class TFLCSecim : public QDialog
{
    Q_OBJECT
public:
    enum Result { TakeOver = 1, Cancelled = 2 };

    explicit TFLCSecim(QWidget *parent = nullptr);

    QLabel *Panel1 = nullptr;
    QListWidget *CLB = nullptr;
    QCheckBox *CBTumu = nullptr;
    QToolButton *SB1 = nullptr;
    QPushButton *BtnPost = nullptr;

    // Adds an entry with its tick.
    void AddItem(const QString &text, bool checked = false);
    // The ticked entries in list order.
    QStringList CheckedItems() const;
    bool IsChecked(int index) const;

    void SB1Click();
    void BtnPostClick();
    void CBTumuClick();

    // Esc and the window button cancel with result 2.
    void reject() override;
};

