/*
 * Counts finished files against a total and shows the share in the wait window. The constructor or
 * a later file_done() opens the window, renew() writes the figures, and close(), which the
 * destructor also runs, takes it down.
 */
#include "archive/journalsettlingwait.h"

#include "model/waitwindow.h"
#include "texts/catalogue_texts.h"

JournalSettlingWait::JournalSettlingWait(qint64 files)
    : total(files)
{
    since_start.start();
    if (total >= files_shown_at_once)
        show();
}

JournalSettlingWait::~JournalSettlingWait()
{
    close();
}

void JournalSettlingWait::show()
{
    showing = true;
    show_wait_at_start_too(t_zavershenie_prervannoj_raboty_s_fajlami);
    renew();
}

void JournalSettlingWait::renew()
{
    // 250 of 1000 files give 25; a total of 0 counts as 100, which avoids dividing by zero.
    const int percent = total > 0 ? int(qMin(done, total) * 100 / total) : 100;
    since_renewed.start();
    if (percent == percent_shown)
        return;
    percent_shown = percent;
    update_wait(QString::number(qMin(done, total)) + QStringLiteral(" / ") + QString::number(total), 0,
                percent);
}

void JournalSettlingWait::file_done()
{
    ++done;
    if (!showing) {
        if (since_start.hasExpired(moment_ms))
            show();
        return;
    }
    // The last file skips the time check, so the window gets to 100 percent.
    if (done >= total || since_renewed.hasExpired(renewal_ms))
        renew();
}

void JournalSettlingWait::close()
{
    if (!showing)
        return;
    showing = false;
    close_wait();
}
