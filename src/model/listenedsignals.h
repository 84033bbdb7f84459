#pragma once

#include <QMetaMethod>
#include <QObject>

// An object of signals that can tell whether anything listens to one of them: a signal nobody
// connected goes nowhere, and the composition test asks that every seam is connected.
class ListenedSignals : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    template<typename Signal> bool listened(Signal signal) const
    {
        return isSignalConnected(QMetaMethod::fromSignal(signal));
    }
};
