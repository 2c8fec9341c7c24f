#pragma once

class MainWindow;

// Gives the main window's controls what a screen reader reads of them: names for the controls
// whose look says what they do only in pictures or symbols, and the sliders' value texts. The
// clock and the title strip are read by their texts. The buttons join the Tab order while an
// assistive technology is active.
void describeControls(MainWindow& window);
