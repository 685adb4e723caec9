// First plays of the music, for bench/music_stress.sh: each makes a player, opens the piece,
// plays it and waits until the sound output takes samples ("started"), the player gives up for
// want of a device ("silent", with its reason on stderr), or 5 s pass ("stuck"); then the player
// goes. It also keeps the longest time the program's thread spent in Play, and in the player's
// end (which waits for the sound device's close, at most 3 s).
//   music_first_play <piece.mp3> <plays> [seconds]   in-process: up to <plays>, or for <seconds>
//   music_first_play <piece.mp3> fresh                one play, then the program ends at once or
//                                                     a moment later (the exit path is measured)
#include "platform/MediaPlayer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

using platform::TMediaPlayer;

namespace {

struct Tally {
    long started = 0, silent = 0, stuck = 0, slowPlays = 0;
    qint64 longestPlayMs = 0, longestEndMs = 0;
    void Play(qint64 ms) {
        longestPlayMs = std::max(longestPlayMs, ms);
        if (ms > 100) ++slowPlays;
    }
};

enum class Outcome { Started, Silent, Stuck };

Outcome WaitForSound(TMediaPlayer& mp) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 5000) {
        if (mp.Position() > 0) return Outcome::Started;
        if (!mp.Playing()) return Outcome::Silent;
        QThread::msleep(2);
    }
    return Outcome::Stuck;
}

void Count(Tally& t, Outcome o) {
    (o == Outcome::Started ? t.started : o == Outcome::Silent ? t.silent : t.stuck)++;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <piece.mp3> <plays> [seconds] | <piece.mp3> fresh\n", argv[0]);
        return 2;
    }
    const std::string piece = argv[1];
    const bool fresh = std::string(argv[2]) == "fresh";
    const long plays = fresh ? 1 : std::atol(argv[2]);
    const double seconds = argc > 3 ? std::atof(argv[3]) : 1e9;
    std::mt19937 random(std::random_device{}());
    Tally tally;
    QElapsedTimer total;
    total.start();
    for (long i = 0; i < plays && total.elapsed() < seconds * 1000; ++i) {
        auto mp = std::make_unique<TMediaPlayer>(nullptr);
        mp->SetFileName(piece);
        mp->Open();
        QElapsedTimer call;
        call.start();
        mp->Play();
        tally.Play(call.elapsed());
        // A fresh run ends now and then while the device is still being opened.
        if (fresh && random() % 4 == 0) {
            QThread::msleep(random() % 30);
        } else {
            const Outcome outcome = WaitForSound(*mp);
            Count(tally, outcome);
            if (outcome == Outcome::Silent) std::fprintf(stderr, "silent: %s\n", qPrintable(mp->Error()));
            QThread::msleep(random() % 100);
        }
        call.restart();
        mp.reset();
        tally.longestEndMs = std::max(tally.longestEndMs, call.elapsed());
    }
    std::printf("started %ld silent %ld stuck %ld slow-plays %ld longest-play-ms %lld longest-end-ms %lld\n",
                tally.started, tally.silent, tally.stuck, tally.slowPlays, static_cast<long long>(tally.longestPlayMs),
                static_cast<long long>(tally.longestEndMs));
    return 0;
}
