#pragma once

#include <QWidget>

// One small round lamp beside a terminal button: red while the terminal is on, black while it
// is off, white while its panel shows no station.
class CLampView : public QWidget
{
    Q_OBJECT

public:
    enum class State { Off, On, Blank };

    explicit CLampView(QWidget *parent = nullptr);

    void SetState(State state);
    State LampState() const { return m_state; }
    QColor Colour() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    State m_state = State::Off;
};
