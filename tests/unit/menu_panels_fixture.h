// A menu world for the upgrades, achievements and settings behaviours: the test world's
// services plus a signed-out game-services client, an allow-listed link opener, the silent
// audio device and the English texts, with the inventory, the counters, the analytics
// reporter and the three panels' behaviours on their own objects. Widgets are added only
// where a test reads them.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "menu/AchivPanel.h"
#include "menu/MenuSetting.h"
#include "menu/MultPanel.h"
#include "menu/ServiceIds.h"
#include "menu/UpgradesHelper.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/audio_synth.h"
#include "platform/services/game_services.h"
#include "platform/services/system_links.h"
#include "platform/text/localization.h"
#include "progression/AchivHelper.h"
#include "progression/InvHelper.h"
#include "services/AnalyticsScript.h"
#include "test_world.h"

namespace game::testing {

inline nlohmann::json MenuSettings() {
  nlohmann::json ids = nlohmann::json::object();
  for (auto name : ServiceIds::kNames) ids[std::string(name)] = "id_" + std::string(name);
  return {{"promo", {{"MorvelAfloat", "MORVEL"}, {"SkerrowDash", "Skerrow-Ключ"}}},
          {"links",
           {{"Instagram", "https://photos.example/brickspell"},
            {"MorvelAfloat", "https://store.example/morvel"},
            {"SkerrowDash", "https://store.example/skerrow"},
            {"Wombat", "https://store.example/wombat"}}},
          {"gameServices", {{"achievements", ids}}}};
}

class MenuWorld {
 public:
  MenuWorld()
      : tw(MenuSettings()),
        gs(tw.dir_ / "game_services.json", tw.log),
        // Wombat's page is left off the list: it stands for a page that cannot open.
        links(tw.log, {"https://photos.example/brickspell", "https://store.example/morvel",
                       "https://store.example/skerrow"}, true),
        audio(engine::CreateNullAudioDevice()),
        l10n(tw.log) {
    l10n.Load(std::string(BRICKSPELL_DATA_DIR) + "/lang", "en");
    // The game's own clips, as the application loads them: the menu's sounds play by name.
    audio->LoadRecipes(engine::GameClipRecipes(1));
    tw.platform.gameServices = &gs;
    tw.platform.links = &links;
    tw.platform.audio = audio.get();
    tw.platform.l10n = &l10n;
    tw.analytics.SetCollectionEnabled(true);
  }

  // The world goes first: its objects still use the services below as they are destroyed.
  ~MenuWorld() { tw.world.reset(); }
  MenuWorld(const MenuWorld&) = delete;
  MenuWorld& operator=(const MenuWorld&) = delete;

  // Creates the objects; their Start runs with the first Frame().
  void Build() {
    engine::World& w = *tw.world;
    engine::GameObject& invObj = w.Create("InvHelper");
    invObj.SetTag("InvHelper");
    inv = &invObj.Add<InvHelper>();
    counters = &w.Create("AchivHelper").Add<AchivHelper>();
    analytics = &w.Create("AnalyticsScript").Add<AnalyticsScript>();
    engine::GameObject& settingObj = w.Create("MenuSetting");
    setting = &settingObj.Add<MenuSetting>();
    setting->AudioMenu = &settingObj.Add<engine::AudioSource>();
    achiv = &w.Create("AchivPanelLogic").Add<AchivPanel>();
    upgrades = &w.Create("UpgradesHelper").Add<UpgradesHelper>();
    shop = &w.Create("ShopPanel");
    shop->SetActive(false);
    w.Create("MultPanel").Add<MultPanel>().ShopPanel = shop;
  }
  void Start() {
    Build();
    tw.Frame();
  }

  // Signs in through the client (its answer comes with the next service update).
  void SignIn() {
    gs.SetNextSignInResult(true);
    gs.ManualAuthenticate({});
    gs.Update(0);
  }

  engine::Text& AddText(const std::string& name) { return tw.world->Create(name).Add<engine::Text>(); }
  engine::Button& AddButton(const std::string& name) { return tw.world->Create(name).Add<engine::Button>(); }
  engine::GameObject& AddObject(const std::string& name, bool active = true) {
    engine::GameObject& o = tw.world->Create(name);
    o.SetActive(active);
    return o;
  }

  TestWorld tw;
  engine::GameServicesClient gs;
  engine::SystemLinks links;
  std::unique_ptr<engine::AudioDevice> audio;
  engine::Localization l10n;

  InvHelper* inv = nullptr;
  AchivHelper* counters = nullptr;
  AnalyticsScript* analytics = nullptr;
  MenuSetting* setting = nullptr;
  AchivPanel* achiv = nullptr;
  UpgradesHelper* upgrades = nullptr;
  engine::GameObject* shop = nullptr;
};

}  // namespace game::testing
