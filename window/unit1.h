// SPDX-License-Identifier: GPL-3.0-or-later
// The main window of the program, Form1 of class TForm1.
//
// It owns the one exercise state of the run and drives the engine from its event handlers: it
// poses examples through setting(), hands every change of an answer field to the engine, and
// shows the mark that the engine gives. It computes no answer itself. The controls come from the
// stored layout (form1_layout.h); typed characters reach the key handlers through the key
// preview (keys/key_preview.h); every handler runs behind the error box of
// errors/error_box.h.
#pragma once

#include "exercise.hpp"
#include "form1_layout.h"
#include "keys/key_preview.h"
#include "widgets/form.h"

#include <random>

class TForm1 : public Form {
public:
    explicit TForm1(QWidget* parent = nullptr);

    // The drill's state, for those who look at the window from outside (the tests).
    engine::ExerciseState& exercise() { return exercise_; }

private:
    // Prepares a new example: puts every control into the state Open, shows the number and
    // gives Edit1 the keyboard focus, which tells the task to a screen reader.
    void setting();

    void FormCreate();
    void FormShow();
    void FormKeyPress(QChar& key);

    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button5Click();
    void Button6Click();

    void Edit1KeyPress(QChar& key);
    void Edit2KeyPress(QChar& key);
    void Edit3KeyPress(QChar& key);
    void Edit4KeyPress(QChar& key);
    void Edit5KeyPress(QChar& key);
    void Edit6KeyPress(QChar& key);
    void Edit7KeyPress(QChar& key);
    void Edit8KeyPress(QChar& key);
    void Edit9KeyPress(QChar& key);
    void Edit10KeyPress(QChar& key);

    void Edit1Change();
    void Edit2Change();
    void Edit3Change();
    void Edit4Change();
    void Edit5Change();
    void Edit6Change();
    void Edit7Change();
    void Edit8Change();
    void Edit9Change();
    void Edit10Change();

    // What the handlers above share. Fields are counted from 1, as in their names.
    void fieldKeyPress(int field, QChar& key);
    void fieldChange(int field);
    void fieldRefused(int field, const QString& wouldHold);
    void switchMode(std::int32_t mode, const char* caption);
    void connectHandlers();

    Form1Controls ui;
    engine::ExerciseState exercise_;
    std::mt19937 random_;
    KeyPreview* keyPreview_;
};
