#pragma once

#include <QDialog>

class QComboBox;
class QLabel;

// The model selection dialog of the New command: the drive model and the supply frequency of
// the new parameter document, with the ratings of the chosen model.
class CModelTypeDialog : public QDialog
{
    Q_OBJECT

public:
    // A preset model outside 0..10 opens on the first model.
    CModelTypeDialog(int model, bool freq50, QWidget *parent = nullptr);

    // Meaningful after the dialog was accepted.
    int Model() const { return m_model; }
    bool Freq50Hz() const { return m_freq50; }

    QComboBox *ModelList() const { return m_modelList; }
    QComboBox *FrequencyList() const { return m_frequencyList; }
    QLabel *Information() const { return m_information; }

    void accept() override;

private:
    void OnModelChanged(int index);

    QComboBox *m_modelList = nullptr;
    QComboBox *m_frequencyList = nullptr;
    QLabel *m_information = nullptr;
    int m_workingModel = 0;
    int m_model = 0;
    bool m_freq50 = false;
};
