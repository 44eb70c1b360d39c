#pragma once

#include "comm/prompt/Prompts.h"

#include <string>

// Captions, texts and buttons of the fixed dialogs, written once for every implementation of
// Prompts. A dialog with one button has an empty secondButton.
struct FixedDialogText
{
    int id = 0;
    std::string caption;
    std::string text; // empty for dialog 268, whose text is given when it is shown
    std::string firstButton;
    std::string secondButton;
};

// The texts of a fixed dialog; an unknown id gives an entry with id 0 and empty texts.
FixedDialogText FixedDialogTexts(int dialogId);

// What a fixed dialog says when it is shown with `detail`: the detail alone for a dialog of no
// text of its own, else its text and, on a line of its own, the detail (the port and station
// a time-out was on).
std::string FixedDialogMessage(const FixedDialogText &dialog, const std::string &detail);

// The caption plain message boxes of the serial port carry: the program's name.
std::string ProgramCaption();

// A box text, made with line breaks for a window, as one line (a terminal, a table cell).
std::string BoxTextOnOneLine(std::string text);

// The answer to a box that nobody is asked: yes (Ok, Yes) or the one that declines (Cancel,
// No; Cancel where there is one).
int BoxAnswer(PromptButtons buttons, bool yes);
// The answer to a fixed dialog once a stop was asked for: the button that stops where there are
// two, else its only one.
int StoppedDialogAnswer(int dialogId);
