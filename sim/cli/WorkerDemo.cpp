/*
 * Plays the main plug-in's part towards a worker loaded in a simulated REAPER. It obtains the
 * worker through REAPER's function lookup, installs callbacks that write into local records, then
 * sends blocks through the track and compares what comes out with what went in. Removing the
 * worker at the end must trigger a gone callback, and the exit code depends on that and on the
 * worker having been reached.
 */
#include "sim/cli/WorkerDemo.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

#include "kit/IMidiMsg.h"
#include "platform/reaper/ReaperFunctions.h"
#include "sim/reaper/Reaper.h"
#include "worker/Worker.h"

namespace sim {

namespace {

constexpr int kFrames = 256;
constexpr int kBlocks = 3;

// What the worker's callbacks saw during one block.
struct BlockRecord {
  int audioCalls = 0;
  int frames = 0;
  double peaks[2] = {0.0, 0.0};
  // Holds copies, so the messages can be printed after the callback has returned.
  std::vector<IMidiMsg> midi;
};

std::string formatted(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof(text), format, value);
  return text;
}

std::string hex(int byte) {
  char text[8];
  std::snprintf(text, sizeof(text), "%02X", byte & 0xFF);
  return text;
}

std::string describeMidi(int offset, int status, int data1, int data2) {
  return hex(status) + " " + hex(data1) + " " + hex(data2) + " at frame " + std::to_string(offset);
}

// A sine of a different level on each of the track's two channels, running
// on from block to block.
AudioBuffer<float> sineBlock(int block, double sampleRate) {
  AudioBuffer<float> buffer(2, kFrames);
  const double levels[2] = {0.5, 0.25};
  for (int c = 0; c < 2; ++c) {
    for (int f = 0; f < kFrames; ++f) {
      // Time counts from the start of the first block: frame 0 of block 1 is sample 256, so the
      // sine continues without a jump at the block edge.
      const double t = (block * kFrames + f) / sampleRate;
      buffer.channel(c)[f] = static_cast<float>(levels[c] * std::sin(2.0 * std::numbers::pi * 440.0 * t));
    }
  }
  return buffer;
}

// Compares samples exactly, so even a tiny gain change counts as a difference. Channels beyond the
// smaller count are ignored, and b must have at least as many frames as a.
bool sameAudio(const AudioBuffer<float>& a, const AudioBuffer<float>& b) {
  for (int c = 0; c < std::min(a.channels(), b.channels()); ++c) {
    if (!std::equal(a.channel(c), a.channel(c) + a.frames(), b.channel(c))) return false;
  }
  return true;
}

void printRegistrations(Reaper& reaper, std::ostream& out) {
  if (reaper.registrations().all().empty()) out << "  (none)\n";
  for (const Registration& registration : reaper.registrations().all()) out << "  " << registration.name << "\n";
}

// Looks up an API function by name and casts it. The compiler cannot check the match, so Function
// must be the real signature of that name.
template <typename Function>
Function api(Reaper& reaper, const char* name) {
  return reinterpret_cast<Function>(reaper.lookup(name));
}

// Works in two steps: plugin_getapi yields the function registered under the worker's name, and
// calling that function yields the worker. Null means that nothing is published.
gridlark::Worker* askForPublishedWorker(Reaper& reaper) {
  void* function = api<ReaperFn_plugin_getapi>(reaper, "plugin_getapi")("gridlarkworker");
  return function ? reinterpret_cast<gridlark::Worker* (*)()>(function)() : nullptr;
}

}  // namespace

int runWorkerDemo(const std::string& pluginFolder, std::ostream& out, std::ostream& err) {
  Reaper reaper(pluginFolder);
  MediaTrack* track = reaper.addTrack(reaper.currentProject(), "Vocals");
  // GetSetMediaTrackInfo takes the new value by address, hence a variable rather than a literal.
  int armed = 1;
  api<ReaperFn_GetSetMediaTrackInfo>(reaper, "GetSetMediaTrackInfo")(track, "I_RECARM", &armed);
  const int fx = reaper.addFx(track, "GridlarkWorker", true);
  Plugin& plugin = *reaper.fxPlugin(track, fx);

  out << "Simulated REAPER: one project, track 1 \"Vocals\" armed for recording,\n"
      << "\"" << plugin.effectName() << "\" in its input-FX chain.\n\n";
  out << "Track chunk:\n" << reaper.trackChunk(track) << "\n";
  out << "REAPER's registrations:\n";
  printRegistrations(reaper, out);

  // The main plug-in's hand-over: publish, ask REAPER, unpublish.
  api<ReaperFn_TrackFX_SetParamNormalized>(reaper, "TrackFX_SetParamNormalized")(track, fx, 0, 1.0);
  gridlark::Worker* worker = askForPublishedWorker(reaper);
  if (!worker) {
    err << "gridlark-sim: the worker published no interface\n";
    return 1;
  }
  // The pointer already obtained stays in use below; unpublishing only ends the lookup, which the
  // second request in this output demonstrates.
  worker->unpublish();
  out << "\nPublished through parameter 0 (\"" << plugin.paramName(0) << "\" now reads "
      << plugin.paramDisplay(0) << "); plugin_getapi(\"gridlarkworker\") answered the worker:\n"
      << "  " << worker->getInputChannelCount() << " input channels, sample rate "
      << formatted("%.0f", worker->getSampleRate()) << " Hz, busy: " << (worker->isBusy() ? "yes" : "no") << "\n"
      << "After unpublish it answers " << (askForPublishedWorker(reaper) ? "a worker" : "nothing") << ".\n";

  // The callbacks capture this and the flag by reference, so both must outlive the callbacks' use.
  BlockRecord record;
  bool gone = false;
  worker->setAudioCallbacks(
      [&record](double** inputs, double**, int frames) {
        ++record.audioCalls;
        record.frames += frames;
        // Keeps the largest magnitude per channel. At 48000 Hz a block holds about 2.3 cycles of
        // the 440 Hz sine, so the peaks come close to 0.5 and 0.25.
        for (int c = 0; c < 2; ++c)
          for (int f = 0; f < frames; ++f) record.peaks[c] = std::max(record.peaks[c], std::abs(inputs[c][f]));
      },
      [&gone] { gone = true; });
  worker->setMidiCallbacks([&record](IMidiMsg* msg) { record.midi.push_back(*msg); }, [&gone] { gone = true; });
  out << "Audio and MIDI callbacks installed; busy: " << (worker->isBusy() ? "yes" : "no") << ".\n\n";

  // One list per block, each entry being offset, status and two data bytes: note 60 on, controller
  // 64, note 60 off. Offsets stay below kFrames. The first prints as "90 3C 64 at frame 10".
  const std::vector<MidiOut> midiIn[kBlocks] = {{{10, 0x90, 60, 100}}, {{0, 0xB0, 64, 127}}, {{100, 0x80, 60, 0}}};
  for (int block = 0; block < kBlocks; ++block) {
    // Reset by assignment, since the callbacks keep referring to this same object; without it the
    // counts and peaks would accumulate over blocks.
    record = BlockRecord{};
    const AudioBuffer<float> input = sineBlock(block, reaper.host().sampleRate());
    const TrackOutput output = reaper.processTrack(track, input, midiIn[block]);
    out << "Block " << block + 1 << " (" << kFrames << " frames):\n"
        << "  audio callback: " << record.audioCalls << " call(s), " << record.frames << " frames, peaks "
        << formatted("%.3f", record.peaks[0]) << " / " << formatted("%.3f", record.peaks[1]) << "\n";
    for (const IMidiMsg& msg : record.midi)
      out << "  MIDI callback: " << describeMidi(msg.offset, msg.status, msg.data1, msg.data2) << "\n";
    out << "  track output: audio " << (sameAudio(input, output.audio) ? "unchanged" : "CHANGED") << ", MIDI";
    for (const MidiOut& m : output.midi) out << " [" << describeMidi(m.offset, m.status, m.data1, m.data2) << "]";
    if (output.midi.empty()) out << " none";
    out << "\n";
  }

  reaper.removeFx(track, fx);
  out << "\nWorker removed from the chain; gone callback " << (gone ? "ran" : "did NOT run") << ".\n";
  out << "REAPER's registrations:\n";
  printRegistrations(reaper, out);
  // Either gone callback sets the flag, so success means at least one ran. Changed audio is only
  // printed and does not affect the code.
  return gone ? 0 : 1;
}

}  // namespace sim
