// SPDX-License-Identifier: GPL-3.0-or-later
// The stored layout of the main window: every control with its place, size, text, font, flags
// and picture, the window's own properties and the order of keyboard focus. The layout is data,
// kept in form1_layout.cpp alone; building it gives the window its controls.
#pragma once

#include "widgets/controls.h"
#include "widgets/edit.h"
#include "widgets/form.h"

#include <QGroupBox>
#include <QSize>

#include <array>

inline constexpr int kFieldCount = 10;
// The client size that start-up gives the window, in the layout's pixels. Where the window with
// its frame does not fit the free part of its screen at this size, the whole layout is drawn
// smaller by one factor.
inline constexpr QSize kClientSize(800, 600);

// The window's controls, in the order in which the window refers to them.
struct Form1Controls {
    Picture* Image1;
    Label* Label1;
    Picture* Img_fon;
    Picture* Img_quest;
    QGroupBox* GroupBox3;
    Button* Button1;
    QGroupBox* GroupBox4;
    Picture* Img_help;
    Picture* Img_ok;
    Label* Lbl_chislo;
    Frame* Shape1;
    Label* Lbl_quest;
    QGroupBox* GroupBox1;
    QGroupBox* GroupBox2;
    Edit* Edit1;
    Edit* Edit2;
    Edit* Edit3;
    Edit* Edit4;
    Edit* Edit6;
    Edit* Edit7;
    Edit* Edit8;
    Edit* Edit9;
    Edit* Edit10;
    Edit* Edit5;
    QGroupBox* GroupBox5;
    Button* Button5;
    Button* Button6;
    Label* Label5;
    Label* Lbl_ocenka;
    Label* Lbl_comm;
    Button* Button2;
    Button* Button3;

    // Edit1 to Edit10, by their numbers.
    std::array<Edit*, kFieldCount> fields() const {
        return {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8, Edit9, Edit10};
    }
};

// Creates every control of the layout inside `form` and gives the form its stored caption, size,
// icon and focus order, and screen readers their view of the form and its fields, all drawn smaller
// by one factor where the window does not fit the screen that it opens on as laid out
// (Form::factorToFit); never so small that a text shrinks below 12 pixels. Raises JpegError when a
// built-in picture cannot be decoded.
Form1Controls buildForm1(Form& form);
