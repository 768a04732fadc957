#pragma once
// The band report model shared by both engines: a report holds its dictionary variables and its
// pages; a page holds bands in the order they were designed; a band holds its objects. Units are
// pixels of 1/96 inch for objects and band heights, millimetres for paper and margins.
#include <QByteArray>
#include <QColor>
#include <QList>
#include <QMarginsF>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace reports {

enum class ReportKind { FRF, FR3 };

enum class NodeType { DataPage, Page, Band, Memo, Picture, Line, Shape, CheckBox };

class ReportNode
{
public:
    virtual ~ReportNode() = default;
    virtual NodeType type() const = 0;
    QString name;
};

struct FontStyle {
    QString family = QStringLiteral("Arial");
    double size = 10; // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QColor color = Qt::black;
    bool operator==(const FontStyle &) const = default;
};

struct FrameStyle {
    bool left = false;
    bool top = false;
    bool right = false;
    bool bottom = false;
    double width = 1;
    QColor color = Qt::black;
    bool any() const { return left || top || right || bottom; }
    bool operator==(const FrameStyle &) const = default;
};

class ReportObject : public ReportNode
{
public:
    QRectF rect; // relative to the band
    bool visible = true;
};

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

class Memo : public ReportObject
{
public:
    NodeType type() const override { return NodeType::Memo; }
    QString text; // literal text with [expression] parts
    FontStyle font;
    QColor fill; // invalid: transparent
    FrameStyle frame;
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
    bool wordWrap = true;
    QString displayFormat; // "%2.2f", "#,##0.00", "HH:MM", "dd.mm.yyyy" ...
    bool hideZeros = false;
    // Rows for which the condition holds (true or a non-zero number) get the highlight colours.
    QString highlight;
    QColor highlightFill;
    QColor highlightColor;
};

class Picture : public ReportObject
{
public:
    NodeType type() const override { return NodeType::Picture; }
    QByteArray data; // the image file as it was loaded (JPEG, PNG, BMP)
    bool keepAspect = true;
    FrameStyle frame;
};

// A straight line from the top-left to the bottom-right of its rectangle (zero height: horizontal).
class LineObject : public ReportObject
{
public:
    NodeType type() const override { return NodeType::Line; }
    double width = 1;
    QColor color = Qt::black;
};

enum class ShapeKind { Rectangle, RoundRect, Ellipse };

class Shape : public ReportObject
{
public:
    NodeType type() const override { return NodeType::Shape; }
    ShapeKind kind = ShapeKind::Rectangle;
    double penWidth = 1;
    QColor penColor = Qt::black;
    QColor fill; // invalid: transparent
};

// A box, ticked when its expression holds.
class CheckBox : public ReportObject
{
public:
    NodeType type() const override { return NodeType::CheckBox; }
    QString expression;
    QColor color = Qt::black;
};

enum class BandKind {
    ReportTitle,
    PageHeader,
    Header,
    GroupHeader,
    MasterData,
    DetailData,
    GroupFooter,
    Footer,
    PageFooter
};

QString bandKindName(BandKind kind);
bool bandKindFromName(const QString &name, BandKind *kind);

// The papers ReportPage::setPaper knows, in the order page setup offers them.
QStringList paperNames();

// Bands belong to the data band they surround by their order on the page: a Header and the
// GroupHeaders listed before a MasterData (after the previous data band) and the Footer and
// GroupFooters after it (innermost group first) are its own; DetailData bands after it walk
// once per master row.
class Band : public ReportNode
{
public:
    NodeType type() const override { return NodeType::Band; }
    BandKind kind = BandKind::MasterData;
    double height = 20;
    QString slot;      // data bands: the dataset slot ("frDB"); empty prints the band once
    QString condition; // group headers: a new group starts when its value changes
    // Headers and group headers: printed again at the top of each new page while their data
    // band (or group) runs on. Headers repeat by default.
    bool repeat = false;
    std::vector<std::unique_ptr<ReportObject>> objects;

    template <typename T>
    T *add(const QString &objectName, const QRectF &r)
    {
        auto o = std::make_unique<T>();
        o->name = objectName;
        o->rect = r;
        T *raw = o.get();
        objects.push_back(std::move(o));
        return raw;
    }
    bool isData() const { return kind == BandKind::MasterData || kind == BandKind::DetailData; }
};

class ReportPage : public ReportNode
{
public:
    NodeType type() const override { return NodeType::Page; }
    QString paper = QStringLiteral("A4");
    double widthMm = 210;  // portrait size of the paper
    double heightMm = 297;
    bool landscape = false;
    QMarginsF marginsMm{10, 10, 10, 10};
    std::vector<std::unique_ptr<Band>> bands;

    Band *addBand(const QString &bandName, BandKind kind, double height);
    // Paper size and the area inside the margins, in pixels of 1/96 inch, as printed.
    QSizeF paperPx() const;
    QRectF printablePx() const;
    // Sets the paper by its name (A3, A4, A5, Letter, Legal); false for an unknown one.
    bool setPaper(const QString &paperName);
};

// The second engine's page of data components; it holds no bands.
class DataPage : public ReportNode
{
public:
    NodeType type() const override { return NodeType::DataPage; }
};

struct ReportVariable {
    QString name;
    QString value;
};

class Report
{
public:
    ReportKind kind = ReportKind::FR3;
    std::unique_ptr<DataPage> dataPage; // the second engine's ("Data"); none for the first engine
    QString printerName; // empty: the spooler's default printer
    QList<ReportVariable> variables;
    std::vector<std::unique_ptr<ReportPage>> pages;

    // Variables are found without regard to case; a missing one is told apart from an empty one.
    bool hasVariable(const QString &variableName) const;
    QString variable(const QString &variableName) const;
    void setVariable(const QString &variableName, const QString &value);

    ReportPage *addPage(const QString &pageName);
    // A page, band or object of that name anywhere in the report, without regard to case.
    ReportNode *findObject(const QString &objectName) const;
    void clear();
};

// Pixels of 1/96 inch per millimetre.
constexpr double kPxPerMm = 96.0 / 25.4;

} // namespace reports
