#pragma once
// A consent form of the local consent manager; its state lives in the manager.

#include <cstdint>

#include "platform/services/consent_form.hpp"

namespace aq {

class ConsentLocalManager;

class ConsentLocalForm final : public ConsentForm {
  public:
    ConsentLocalForm(ConsentLocalManager* manager, uint64_t id) : manager_(manager), id_(id) {}
    ~ConsentLocalForm() override;

    void Load() override;
    void ShowAsDialog() override;
    void ShowAsActivity() override;
    bool IsLoaded() const override;
    bool IsShowing() const override;
    void RemoveListener() override;

  private:
    ConsentLocalManager* manager_;
    uint64_t id_;
};

}  // namespace aq
