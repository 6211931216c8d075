// The preferences: three tabs (the locations file in use; the default place,
// time step, time scale and display formats; the language and the main
// window's layout) and one Save that writes all of them. Language and layout
// take effect at the next start, which Save tells the user.
#pragma once

#include <QDialog>
#include <QString>
#include <QWidget>

class QButtonGroup;
class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QRadioButton;

class DataTab : public QWidget {
    Q_OBJECT
public:
    explicit DataTab(QWidget* parent = nullptr);
    QString getLocationPath() const;
    void readSettings();
    void saveSettings();

Q_SIGNALS:
    void contentChanged();

public Q_SLOTS:
    void setOption();
    void setLocationFile();
    void resetLocationFile();

private:
    QLabel* path_;
};

class EphemeridesTab : public QWidget {
    Q_OBJECT
public:
    explicit EphemeridesTab(QWidget* parent = nullptr);
    void fillLocationComboBox(const QString& path);
    void changeListLocation(const QString& path);
    void readSettings();
    // False, after a message, when the time step is not a number greater
    // than zero; nothing is written then.
    bool checkSettings();
    void saveSettings();

    QComboBox* placeBox() const { return place_; }
    QLineEdit* stepField() const { return step_; }
    QComboBox* unitBox() const { return unit_; }
    QButtonGroup* timeScaleGroup() const { return timeScale_; }
    QButtonGroup* dateFormatGroup() const { return dateFormat_; }
    QButtonGroup* resultFormatGroup() const { return resultFormat_; }

Q_SIGNALS:
    void contentChanged();

public Q_SLOTS:
    void setOption();

private:
    QComboBox* place_;
    QLineEdit* step_;
    QComboBox* unit_;
    QButtonGroup* timeScale_;
    QButtonGroup* dateFormat_;
    QButtonGroup* resultFormat_;
};

class InterfaceTab : public QWidget {
    Q_OBJECT
public:
    explicit InterfaceTab(QWidget* parent = nullptr);
    void fillLanguageComboBox();
    void readSettings();
    void saveSettings();
    bool isRestartRequired() const;

    QComboBox* languageBox() const { return language_; }
    QRadioButton* verticalButton() const { return vertical_; }
    QRadioButton* horizontalButton() const { return horizontal_; }

Q_SIGNALS:
    void contentChanged();

public Q_SLOTS:
    void setOption();

private:
    QComboBox* language_;
    QRadioButton* vertical_;
    QRadioButton* horizontal_;
    int readLanguageIndex_ = 0;
    bool readHorizontal_ = false;
};

class PreferencesDlg : public QDialog {
    Q_OBJECT
public:
    explicit PreferencesDlg(QWidget* parent = nullptr);

    DataTab* dataTab() const { return data_; }
    EphemeridesTab* ephemeridesTab() const { return ephemerides_; }
    InterfaceTab* interfaceTab() const { return interface_; }
    QDialogButtonBox* buttonBox() const { return buttons_; }

public Q_SLOTS:
    void enableSaveButton();
    void changeListLocation();
    void save();

private:
    DataTab* data_;
    EphemeridesTab* ephemerides_;
    InterfaceTab* interface_;
    QDialogButtonBox* buttons_;
};
