#pragma once

#include <QMetaMethod>
#include <QObject>

// An object of signals that can tell whether anything listens to one of them: a signal nobody
// connected goes nowhere, and the composition test asks that every seam is connected.
// It declares no signals of its own, so it needs no meta-object of its own.
class ListenedSignals : public QObject
{
public:
    using QObject::QObject;

    template<typename Signal> bool listened(Signal signal) const
    {
        return isSignalConnected(QMetaMethod::fromSignal(signal));
    }
};
