// SPDX-License-Identifier: GPL-3.0-or-later
// What the window leaves until its first frame is on the screen: a form's first-frame handler runs
// once, after the first paint and not before it; a picture given by its source is made when first
// asked for, once, and asked again after it failed; and every holder of the main window holds its
// own picture, whether decoded before the first frame or after it.
#include "support.h"

#include <QtTest>

#include <stdexcept>

using namespace support;

namespace {

QImage filled(QColor colour) {
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

} // namespace

class FirstFrameTest : public QObject {
    Q_OBJECT

private slots:
    void handlerRunsOnceAfterTheFirstPaint();
    void pictureIsMadeWhenFirstAskedFor();
    void failedPictureIsAskedForAgain();
    void givenPictureReplacesTheSource();
    void holdersHoldTheirPictures_data();
    void holdersHoldTheirPictures();
};

void FirstFrameTest::handlerRunsOnceAfterTheFirstPaint() {
    Form form;
    int runs = 0;
    bool paintedBefore = false;
    struct PaintWatch : QObject {
        bool painted = false;
        bool eventFilter(QObject*, QEvent* event) override {
            painted = painted || event->type() == QEvent::Paint;
            return false;
        }
    } watch;
    form.installEventFilter(&watch);
    form.setFirstFrameHandler([&] {
        ++runs;
        paintedBefore = watch.painted;
    });
    form.resize(200, 100);
    form.show();
    QCOMPARE(runs, 0); // showing is not painting
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTRY_COMPARE(runs, 1);
    QVERIFY(paintedBefore);
    form.repaint();
    QCoreApplication::processEvents();
    QCOMPARE(runs, 1);
}

void FirstFrameTest::pictureIsMadeWhenFirstAskedFor() {
    Picture picture;
    int made = 0;
    picture.setPictureSource([&] {
        ++made;
        return filled(Qt::red);
    });
    QCOMPARE(made, 0);
    Picture display;
    display.assign(picture);
    QCOMPARE(made, 1);
    QCOMPARE(display.picture(), filled(Qt::red));
    QCOMPARE(picture.picture(), filled(Qt::red));
    QCOMPARE(made, 1);
}

void FirstFrameTest::failedPictureIsAskedForAgain() {
    Picture picture;
    int asked = 0;
    picture.setPictureSource([&]() -> QImage {
        if (++asked == 1)
            throw std::runtime_error("damaged picture");
        return filled(Qt::blue);
    });
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, picture.picture());
    QCOMPARE(picture.picture(), filled(Qt::blue));
    QCOMPARE(asked, 2);
}

void FirstFrameTest::givenPictureReplacesTheSource() {
    Picture picture;
    bool made = false;
    picture.setPictureSource([&] {
        made = true;
        return filled(Qt::red);
    });
    picture.setPicture(filled(Qt::green));
    QCOMPARE(picture.picture(), filled(Qt::green));
    QVERIFY(!made);
}

void FirstFrameTest::holdersHoldTheirPictures_data() { addHeldPictureRows(); }

void FirstFrameTest::holdersHoldTheirPictures() {
    QFETCH(QString, holder);
    QFETCH(QString, resource);
    QFETCH(QSize, size);
    auto form = showForm();
    QCOMPARE(control<Picture>(*form, qPrintable(holder))->picture(),
             heldPicture(*form, holder, resource, size));
}

QTEST_MAIN(FirstFrameTest)
#include "first_frame_test.moc"
