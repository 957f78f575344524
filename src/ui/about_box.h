// The About box: the program's name, version and credits.
#pragma once

#include <QDialog>

namespace vialdex {

class TAboutBox : public QDialog {
    Q_OBJECT

  public:
    explicit TAboutBox(QWidget* parent = nullptr);
};

}  // namespace vialdex
