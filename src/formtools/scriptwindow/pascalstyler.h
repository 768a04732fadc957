#pragma once
// PascalMemoStyler: colours of the script editor. Reserved words bold, strings, comments and
// numbers each in their colour; a comment left open at the end of a line carries on in the next.
#include <QSyntaxHighlighter>
#include <QTextCharFormat>

namespace formtools {

class PascalStyler : public QSyntaxHighlighter
{
    Q_OBJECT
public:
    explicit PascalStyler(QTextDocument *document);

    QTextCharFormat keywordFormat;
    QTextCharFormat stringFormat;
    QTextCharFormat commentFormat;
    QTextCharFormat numberFormat;

protected:
    void highlightBlock(const QString &text) override;

private:
    // Block states: which comment a line leaves open.
    enum State { Code = 0, BraceComment = 1, ParenComment = 2 };
    int closeComment(const QString &text, int start, int from, State state);
};

} // namespace formtools
