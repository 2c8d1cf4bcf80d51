#pragma once
// Runs a module window's activation handler (FormActivate) each time its MDI frame
// becomes the active one, the first showing included.

#include <functional>

class QWidget;

void OnChildActivated(QWidget* form, std::function<void()> handler);
