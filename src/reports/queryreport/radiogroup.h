#pragma once
// A framed group of radio buttons laid out in columns, with the index of the chosen one. Its
// OnClick (through the event table) fires when the user picks a button.
#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QGridLayout;
class QRadioButton;

namespace reports {

class RadioGroup : public QGroupBox
{
    Q_OBJECT
public:
    RadioGroup(const QString &caption, const QStringList &items, int columns, QWidget *parent = nullptr);

    int itemIndex() const; // -1 when none is chosen
    void setItemIndex(int index);
    int count() const;
    QString itemText(int index) const;
    void setItemText(int index, const QString &text);
    QRadioButton *button(int index) const;

signals:
    void itemClicked(int index);

private:
    QButtonGroup *m_group;
};

} // namespace reports
