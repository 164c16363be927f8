// One project's tempo and time-signature map, answering the simulated
// REAPER's time-map functions.
//
// The map is a project tempo and time signature (120 bpm, 4/4 by default) and
// a list of markers sorted by time. Tempo is constant between markers (no
// linear ramps). Conventions, as REAPER's time map answers them:
//
// - bpm is counted in quarter notes per minute, whatever the denominator.
// - Beats are beats of the time signature in force: a beat of 6/8 is an
//   eighth note. So a measure always holds `numerator` beats, the "full beat"
//   count of a time is the sum of the beats of every segment before it, and
//   the divided bpm (beats of the denominator per minute) is bpm * denom / 4.
// - Measures are counted from 0 at project time 0. A marker that sets a time
//   signature begins a new measure at its own position, cutting the measure
//   in progress short; a marker that only changes tempo leaves the measures
//   running.
// - Times before 0 extend the first segment backwards.
// - Beat counts within 1e-9 of a whole number are taken as that number, so
//   a time computed from a beat maps back to exactly that beat.
//
// Guards: bpm is clamped to 1..960, numerators to 1..255, denominators to
// 1..256; NaN or infinite values are refused. No computation here loops over
// anything but the marker list.
#pragma once

#include <string>
#include <vector>

namespace sim {

class TimeMap {
 public:
  static constexpr double kMinBpm = 1.0;
  static constexpr double kMaxBpm = 960.0;

  // Time formats of format_timestr_pos / parse_timestr_pos (modeoverride).
  enum TimeFormat {
    kProjectDefault = -1,
    kMinutesSeconds = 0,     // "1:02.500", "1:01:02.500" past an hour
    kMeasuresBeatsTime = 1,  // "2.1.00 / 0:02.000" (parsed as measures.beats)
    kMeasuresBeats = 2,      // "2.1.00": measure and beat from 1, hundredths of a beat
    kSeconds = 3,            // "62.500"
    kSamples = 4,            // "2976000" at the map's sample rate
  };

  TimeMap();

  // The tempo and time signature from project time 0 up to the first marker.
  void setProjectTempo(double bpm);
  void setProjectTimeSignature(int numerator, int denominator);
  double projectTempo() const { return projectBpm_; }

  double sampleRate() const { return sampleRate_; }
  void setSampleRate(double rate);  // ignored unless positive and finite
  // The format used for kProjectDefault (initially kMeasuresBeats).
  void setDefaultTimeFormat(int mode);

  // Adds a marker; numerator and denominator 0 leave the time signature as
  // it is. A marker at the time of an existing one replaces it. Negative
  // times are moved to 0. Returns the marker's index, or -1 when a value is
  // NaN or infinite.
  int addMarker(double time, double bpm, int numerator = 0, int denominator = 0);
  bool removeMarker(int index);
  void clearMarkers();

  // REAPER's CountTempoTimeSigMarkers / GetTempoTimeSigMarker. A marker that
  // keeps the time signature reports 0 for numerator and denominator. Every
  // out pointer is optional. False for an index out of range.
  int countTempoTimeSigMarkers() const { return static_cast<int>(markers_.size()); }
  bool getTempoTimeSigMarker(int index, double* timeOut, int* measureOut, double* beatOut, double* bpmOut,
                             int* numeratorOut, int* denominatorOut, bool* linearTempoOut) const;

  // REAPER's TimeMap2_timeToBeats: with measuresOut the result is the beat
  // within the measure, else the full beat count; cml is the numerator,
  // cdenom the denominator in force.
  double timeToBeats(double time, int* measuresOut, int* cmlOut, double* fullBeatsOut, int* cdenomOut) const;
  // REAPER's TimeMap2_beatsToTime: beats counted from the start of measure
  // *measuresIn when given, else full beats from project time 0.
  double beatsToTime(double beats, const int* measuresIn) const;
  double timeToQN(double time) const;
  double qnToTime(double qn) const;
  // REAPER's TimeMap_GetTimeSigAtTime; every out pointer is optional.
  void getTimeSigAtTime(double time, int* numeratorOut, int* denominatorOut, double* bpmOut) const;
  double getDividedBpmAtTime(double time) const;

  // REAPER's format_timestr_pos: writes at most size - 1 characters and the
  // terminating zero; nothing for a null buffer or a size below 1.
  void formatTimePos(double time, char* buffer, int size, int mode) const;
  std::string formatTimePos(double time, int mode) const;

  bool operator==(const TimeMap&) const = default;
  // REAPER's parse_timestr_pos: 0.0 for null or unreadable text.
  double parseTimePos(const char* text, int mode) const;

 private:
  struct Marker {
    double time;
    double bpm;
    int numerator;  // 0: unchanged
    int denominator;
    bool operator==(const Marker&) const = default;
  };

  // One stretch of constant tempo, with the beat position at its start.
  struct Segment {
    double time;
    double bpm;
    int numerator;
    int denominator;
    double fullBeats;      // beats before this segment
    double qn;             // quarter notes before this segment
    int measure;           // measure in progress at its start
    double beatInMeasure;  // beats of that measure already past at its start
    bool operator==(const Segment&) const = default;
  };

  void rebuild();
  const Segment& segmentAtTime(double time) const;
  const Segment& segmentAtFullBeats(double fullBeats) const;
  const Segment& segmentAtQN(double qn) const;
  double measureStartTime(int measure) const;
  int resolveMode(int mode) const;

  double projectBpm_ = 120.0;
  int projectNumerator_ = 4;
  int projectDenominator_ = 4;
  double sampleRate_ = 48000.0;
  int defaultMode_ = kMeasuresBeats;
  std::vector<Marker> markers_;
  std::vector<Segment> segments_;
};

}  // namespace sim
