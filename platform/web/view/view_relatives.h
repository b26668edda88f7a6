#pragma once
// The windows of a view's window as its page's script reaches them: each view is a number for
// as long as it lives (numbers are never used again), looked up in the views that live now.

#include <cstdint>

#include "platform/web/frames/window_relatives.h"

namespace win {
class CHtmlView;
}

namespace vetra::web {

class ViewRelatives : public WindowRelatives {
public:
  explicit ViewRelatives(win::CHtmlView& view);
  ~ViewRelatives() override;
  ViewRelatives(const ViewRelatives&) = delete;
  ViewRelatives& operator=(const ViewRelatives&) = delete;

  std::uint64_t Self() const override { return m_id; }
  std::uint64_t Parent(std::uint64_t window) const override;
  std::uint64_t Top(std::uint64_t window) const override;
  std::vector<std::pair<std::uint64_t, std::string>> Frames(std::uint64_t window) const override;
  std::optional<std::string> Address(std::uint64_t window) const override;
  std::string Title(std::uint64_t window) const override;
  std::string Name(std::uint64_t window) const override;
  void SetName(std::uint64_t window, const std::string& name) override;
  void Navigate(std::uint64_t window, const std::string& address) override;

  // The number of a living view; 0 for none.
  static std::uint64_t IdOf(const win::CHtmlView* view);

private:
  win::CHtmlView& m_view;
  std::uint64_t m_id;
};

}  // namespace vetra::web
