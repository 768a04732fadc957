/*
 * Label and picture widgets over a field, each with its own link. The link's onShow redraws them,
 * and refresh runs once in the constructor after the callbacks are set, so the first value shows
 * without waiting for a signal. TDBImage writes back only through setPicture, which Paste and
 * Delete reach.
 */
#include "core/dbcontrols/displays.h"

#include "core/dataset/field.h"
#include "platform/dialogs.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QKeyEvent>

TcxDBLabel::TcxDBLabel(QWidget *parent)
    : QLabel(parent)
{
    makeParts(this);
    partsLink()->onShow = [this] {
        const core::Field *f = partsLink()->field();
        setText(f ? f->DisplayText() : QString());
    };
    partsLink()->refresh();
}

TDBImage::TDBImage(QWidget *parent)
    : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
    setFocusPolicy(Qt::StrongFocus);
    DbParts::makeParts(this);
    partsLink()->onShow = [this] { showField(); };
    partsLink()->onReadOnly = [this](bool readOnly) { m_readOnly = readOnly; };
    partsLink()->refresh();
}

void TDBImage::showField()
{
    const core::Field *f = partsLink()->field();
    // Bytes that decode to no picture leave a null image, which shows as empty.
    m_image = f && !f->IsNull() ? QImage::fromData(f->AsBytes()) : QImage();
    fit();
}

void TDBImage::fit()
{
    if (m_image.isNull()) {
        setPixmap(QPixmap());
        return;
    }
    // Pictures only shrink: 800x600 in a 400x400 label scales to 400x300, while 100x50 is shown as
    // it is.
    setPixmap(QPixmap::fromImage(m_image.size().boundedTo(size()) == m_image.size()
                                     ? m_image
                                     : m_image.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void TDBImage::setPicture(const QImage &image)
{
    if (m_readOnly || !partsLink()->edit())
        return;
    QByteArray bytes;
    if (!image.isNull()) {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
    }
    // An empty byte array, from a null image or a failed save, is written as NULL.
    partsLink()->write(bytes.isEmpty() ? QVariant() : QVariant(bytes));
}

void TDBImage::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Paste)) {
        const QImage pasted = QApplication::clipboard()->image();
        if (!pasted.isNull())
            nvx::guarded([&] { setPicture(pasted); });
        // Paste is taken even when the clipboard holds no picture.
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
        nvx::guarded([this] { setPicture(QImage()); });
        event->accept();
        return;
    }
    QLabel::keyPressEvent(event);
}

void TDBImage::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    fit();
}
