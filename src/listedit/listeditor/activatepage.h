#pragma once

class QTabWidget;
class QWidget;

// Makes the sheet the shown page of its page control when it is not already.
void activate_page(QTabWidget *pages, QWidget *sheet);
