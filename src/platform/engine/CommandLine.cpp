/*
 * Collects options and start and finish hooks in one registry, built on first use so that static
 * initialisers elsewhere can register in whatever order they run. Hooks run in the order they were
 * added.
 */
#include "platform/engine/CommandLine.hpp"

namespace eng {
namespace {
struct State {
  std::vector<CommandLine::Option> options;
  std::vector<std::function<void()>> start, finish;
};
State& S() {
  static State s;
  return s;
}
}  // namespace

bool CommandLine::Add(Option option) {
  S().options.push_back(std::move(option));
  return true;
}

const std::vector<CommandLine::Option>& CommandLine::All() { return S().options; }

// The first option of that name wins. The pointer leads into the vector, so a later Add may
// invalidate it.
const CommandLine::Option* CommandLine::Find(const std::string& name) {
  for (auto& o : S().options)
    if (o.name == name) return &o;
  return nullptr;
}

bool CommandLine::OnStart(std::function<void()> hook) {
  S().start.push_back(std::move(hook));
  return true;
}

bool CommandLine::OnFinish(std::function<void()> hook) {
  S().finish.push_back(std::move(hook));
  return true;
}

void CommandLine::RunStartHooks() {
  for (auto& h : S().start) h();
}

void CommandLine::RunFinishHooks() {
  for (auto& h : S().finish) h();
}

}  // namespace eng
