/*
 * Builds the templates for the battle's blocks, bosses and effects, and the spawner object that
 * holds the field's own. BuildBlockSpawner reads the layout once, turns each entry into a template
 * through RowTemplate or BossTemplate, and hands both lists to the spawner. A template is a name
 * and a function that assembles components on a root object; for blocks and bosses that function
 * shares ownership of the layout and the effects. A row block is put together in two steps,
 * BuildBlockBody and then AddKind, which relies on what the first has made. MakeEffectTemplates
 * needs no layout and can be called separately.
 */
#include "blocks/FieldSetup.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "blocks/Block.h"
#include "blocks/BlockLook.h"
#include "blocks/BlockSpawner.h"
#include "blocks/Block_Brick.h"
#include "blocks/Block_Chest.h"
#include "blocks/Block_Common.h"
#include "blocks/Block_Mag.h"
#include "blocks/Block_Mag_Bullet.h"
#include "blocks/Block_Shield.h"
#include "blocks/Block_Triangle.h"
#include "blocks/Block_Triangle_Shield.h"
#include "blocks/Boss_Block.h"
#include "blocks/FieldLayout.h"
#include "blocks/Health_Block.h"
#include "blocks/PhysicsLayers.h"
#include "blocks/Shield_Block.h"
#include "blocks/StraightMover.h"
#include "blocks/TNT_Block.h"
#include "platform/core/animator.h"
#include "platform/core/physics_body.h"
#include "platform/core/platform.h"
#include "platform/core/widgets.h"
#include "ui/DamageTextShower.h"
#include "ui/DestroyEffect.h"
#include "ui/DestroyThisObj.h"
#include "ui/ManaLifeText.h"
#include "ui/Palette.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Template;
using engine::Vec2;

// ---------------------------------------------------------------- effects

Template FloatingNumber(std::string name, Color colour, float size) {
  // The function runs after FloatingNumber has returned, so colour and size are captured by value.
  return {std::move(name), [colour, size](GameObject& root) {
            auto& t = root.Add<engine::TextMesh>();
            t.size = size;
            t.color = colour;
            t.outline = Color::RGB(0x1B1B2F, 0.9f);
            t.sortingOrder = 30;
            root.Add<DamageTextShower>().ThisText = &t;
          }};
}

// Above the battle screen, below the tutorial prompts and the result panels.
constexpr int kIndicatorNumberLayer = 1;

// The life and mana numbers rise from their indicators on the bottom bar, which would
// hide a world text: they are interface texts on a layer of their own. Created at a world
// position, the layer takes it over in design units.
Template IndicatorNumber(std::string name, Color colour) {
  return {std::move(name), [colour](GameObject& root) {
            const engine::Camera& camera = root.world().camera();
            root.SetPosition(camera.WorldToUi(root.Position()));
            root.Add<engine::Canvas>().sortingOrder = kIndicatorNumberLayer;
            auto& t = root.Add<engine::Text>();
            // A size of 0.26 in world units, brought to design units by the camera's scale; the
            // box below follows from it, four font sizes wide.
            t.fontSize = 0.26f * camera.Scale();
            t.size = {t.fontSize * 4.0f, t.fontSize * 1.4f};
            t.color = colour;
            t.outline = Color::RGB(0x1B1B2F, 0.9f);
            root.Add<ManaLifeText>().ThisUiText = &t;
          }};
}

// A picture that bursts open and fades, then removes itself: by its timer, or, when
// `byAnimation` is set, by the end of its own animation.
Template Burst(std::string name, std::string picture, float size, float duration, bool byAnimation) {
  return {std::move(name), [picture, size, duration, byAnimation](GameObject& root) {
            auto& r = root.Add<engine::SpriteRenderer>();
            r.sprite = {picture};
            r.size = {size, size};
            r.sortingOrder = 20;
            auto& anim = root.Add<engine::Animator>();
            anim.Play({engine::TweenKind::Grow, duration, 0.35f});
            engine::Tween fade{engine::TweenKind::Fade, duration, 1.0f};
            // One remover is added, never both. The end of the fade calls DestroyEffect on the
            // same object; otherwise DestroyThisObj gets the tweens' own duration, so the picture
            // goes once it has faded. The callback must be set before the fade is moved into Play.
            if (byAnimation) {
              auto& end = root.Add<DestroyEffect>();
              fade.onEnd = [&end] { end.Destroy_Effect(); };
            } else {
              root.Add<DestroyThisObj>().DestroyTime = duration;
            }
            anim.Play(std::move(fade));
          }};
}

// The effects that the blocks of one field share. Only magShot has no default: it stays empty
// until BuildBlockSpawner fills it. Only blockBurst is removed by the end of its animation, the
// others by their timer.
struct BlockEffects {
  Template poof = Burst("Fx_Poof", "fx_poof", 0.8f, 0.45f, false);
  Template blockBurst = Burst("Fx_BlockBurst", "fx_shards", 0.9f, 0.5f, true);
  Template brick = Burst("Fx_Brick", "fx_rubble", 0.9f, 0.55f, false);
  Template bomb = Burst("Fx_Explosion", "fx_explosion", 2.0f, 0.6f, false);
  Template magShot;
};

// ---------------------------------------------------------------- blocks

constexpr int kShieldSortBelow = 1;

// A triangle becomes a polygon whose corners come from the same half size as the square. An entry
// of an ordinary kind with the Boss shape gets a plain one-cell square here, since BossTemplate
// makes its own collider.
engine::ColliderDesc ShapeCollider(FieldShape shape, float half) {
  engine::ColliderDesc c;
  c.material = {0.0f, 1.0f};
  c.halfSize = {half, half};
  if (shape == FieldShape::Square || shape == FieldShape::Boss) return c;
  c.shape = engine::ColliderDesc::Shape::Polygon;
  c.points = FieldLayout::TrianglePoints(shape, half);
  return c;
}

// The block itself: collider, picture, colour, number, hit animation and hit points.
Health_Block& BuildBlockBody(GameObject& o, const FieldEntry& e, const FieldConfig& cfg, int layer) {
  o.SetTag("BlockHp");
  o.SetLayer(layer);
  // The default cell of 0.5 gives a half size of 0.25, a number of size 0.21 and a width limit of
  // 0.45.
  float half = cfg.cellSize * 0.5f;
  auto& body = o.Add<engine::PhysicsBody>(engine::BodyType::Static);
  body.colliders.push_back(ShapeCollider(e.shape, half));

  auto& r = o.Add<engine::SpriteRenderer>();
  r.size = {cfg.cellSize, cfg.cellSize};
  r.sortingOrder = 2;
  std::string look = FieldLayout::LookOf(e);
  // An explosive block has a single picture, named by the look itself. The other kinds have three,
  // ending in _0, _1 and _2, and start on _2; Health_Block gets the whole list further down.
  bool pictures = e.kind != FieldKind::TNT;
  r.sprite = {pictures ? look + "_2" : look};
  auto& anim = o.Add<engine::Animator>();
  anim.Bind("Block_Hit", {engine::TweenKind::Punch, 0.18f, 0.12f});

  GameObject& num = o.world().Create("Hp", &o);
  // The number is a child object so that it can sit off centre: on a triangle the middle of the
  // cell lies on the slanted edge.
  num.SetLocalPosition(FieldLayout::NumberOffset(e.shape, half));
  auto& text = num.Add<engine::TextMesh>();
  text.size = cfg.cellSize * 0.42f;
  text.maxWidth = cfg.cellSize * 0.9f;  // larger text stays on its block
  text.color = pal::kWhite;
  text.outline = Color::RGB(0x1B1B2F, 0.85f);
  text.sortingOrder = 12;

  // Health_Block holds plain pointers to the text and the renderer, so both are made first and
  // must live as long as it does.
  auto& hb = o.Add<Health_Block>();
  hb.Hp_Block_Text = &text;
  hb.spriteRenderer = &r;
  hb.Anim_Sprite = &o;
  hb.ThisBlockObject = &o;
  if (pictures) hb.Block_Sprites = {{look + "_0"}, {look + "_1"}, {look + "_2"}};
  if (e.kind != FieldKind::Chest && e.kind != FieldKind::TNT) o.Add<BlockLook>();
  return hb;
}

// Adds the behaviour that makes a block its kind. The object must already have been through
// BuildBlockBody: Block takes its renderer from there, and the mage moves the "Hp" child.
void AddKind(GameObject& o, const FieldEntry& e, const FieldConfig& cfg, const BlockEffects& fx) {
  switch (e.kind) {
    case FieldKind::Block: {
      auto& b = o.Add<Block>();
      b.spriteRenderer = o.Get<engine::SpriteRenderer>();
      b.TNT_Sprite = {"block_tnt"};
      b.Destroy_Bomb_Effect = fx.bomb;
      b.Poof_Anim = fx.poof;
      // By default the first mask covers the block layer and the second the explosive layer, where
      // RowTemplate puts TNT.
      b._LayerMask = cfg.layerMask;
      b.TNT_LayerMask = cfg.tntLayerMask;
      break;
    }
    case FieldKind::Common: o.Add<Block_Common>().Poof_Anim = fx.poof; break;
    case FieldKind::Brick: o.Add<Block_Brick>().Destroy_Brick_Effect = fx.brick; break;
    case FieldKind::Triangle: o.Add<Block_Triangle>().Destroy_Block_Effect = fx.blockBurst; break;
    case FieldKind::Shield: o.Add<Block_Shield>().Destroy_Block_Effect = fx.blockBurst; break;
    case FieldKind::TriangleShield: o.Add<Block_Triangle_Shield>().Destroy_Block_Effect = fx.blockBurst; break;
    case FieldKind::Mag: {
      auto& m = o.Add<Block_Mag>();
      m.Destroy_Block_Effect = fx.blockBurst;
      m.Mag_Bullet_Obj = fx.magShot;
      if (GameObject* hp = o.Child("Hp")) hp->SetLocalPosition({0.0f, -cfg.cellSize * 0.1f});  // clear of the hood
      GameObject& badge = o.world().Create("Timer", &o);
      // With a cell of 0.5 the timer sits 0.25 * 0.62 = 0.155 right of and above the centre. Its
      // order of 13 draws it over the hit points at 12.
      float half = cfg.cellSize * 0.5f;
      badge.SetLocalPosition({half * 0.62f, half * 0.62f});
      auto& t = badge.Add<engine::TextMesh>();
      t.size = cfg.cellSize * 0.3f;
      t.maxWidth = cfg.cellSize * 0.45f;
      t.color = Color::RGB(0xFFF3B0);
      t.outline = Color::RGB(0x3A0CA3, 1.0f);
      t.sortingOrder = 13;
      m.Timer_Text = &t;
      break;
    }
    case FieldKind::TNT: {
      auto& t = o.Add<TNT_Block>();
      t.Destroy_Bomb_Effect = fx.bomb;
      t._LayerMask = cfg.layerMask;
      t.TNT_LayerMask = cfg.tntLayerMask;
      break;
    }
    case FieldKind::Chest: o.Add<Block_Chest>(); break;
    case FieldKind::Boss: break;  // built by BossTemplate
  }
}

// The entry and the shared pointers are captured by value, so the layout and the effects live as
// long as a template still uses them, even after BuildBlockSpawner has returned.
Template RowTemplate(const FieldEntry& e, std::shared_ptr<const FieldConfig> cfg,
                     std::shared_ptr<const BlockEffects> fx) {
  return {e.name, [e, cfg, fx](GameObject& root) {
            // TNT has a fixed layer, while the other kinds follow the layout's blockLayer. A
            // tntLayerMask from the values must therefore include kExplosiveLayer to match TNT.
            int layer = e.kind == FieldKind::TNT ? kExplosiveLayer : cfg->blockLayer;
            bool shielded = e.kind == FieldKind::Shield || e.kind == FieldKind::TriangleShield;
            if (!shielded) {
              BuildBlockBody(root, e, *cfg, layer);
              AddKind(root, e, *cfg, *fx);
              return;
            }
            // A group: the block inside, and the shield that guards its lower half.
            GameObject& block = root.world().Create("Block", &root);
            Health_Block& hb = BuildBlockBody(block, e, *cfg, layer);
            hb.Shield_block = true;
            // Replaces the inner block that BuildBlockBody put here with the whole group, which
            // includes the shield. Tag, collider and Health_Block stay on the inner block.
            hb.ThisBlockObject = &root;
            AddKind(block, e, *cfg, *fx);

            GameObject& shield = root.world().Create("Shield", &root);
            shield.SetTag("Shield");
            shield.SetLayer(cfg->shieldLayer);
            // The shield has its own body, tag and layer, so a contact with it can be told from
            // one with the block. Its edge leaves the top open.
            auto& body = shield.Add<engine::PhysicsBody>(engine::BodyType::Static);
            engine::ColliderDesc c;
            c.shape = engine::ColliderDesc::Shape::Edge;
            c.points = FieldLayout::ShieldPoints(cfg->cellSize * 0.5f);
            c.material = {0.0f, 1.0f};
            body.colliders.push_back(c);
            auto& r = shield.Add<engine::SpriteRenderer>();
            r.sprite = {"shield"};
            r.size = {cfg->cellSize * 1.1f, cfg->cellSize * 1.1f};
            // Comes to 3: over the block's picture at 2, under its number at 12.
            r.sortingOrder = kShieldSortBelow + 2;
            shield.Add<Shield_Block>();
          }};
}

// A boss does not go through BuildBlockBody. Its collider and behaviours are on the root, while
// picture, number and animator are on the "Body" child, so the hit animation plays on the child
// and not on the object that holds the collider.
Template BossTemplate(const FieldEntry& e, std::shared_ptr<const FieldConfig> cfg,
                      std::shared_ptr<const BlockEffects> fx) {
  return {e.name, [e, cfg, fx](GameObject& root) {
            root.SetTag("BossBlock");
            root.SetLayer(cfg->blockLayer);
            float pitch = cfg->pitch;
            // With cells of 0.5 and a pitch of 0.55 the side is 1.05, two cells and a gap of 0.05,
            // so half is 0.525.
            float half = (cfg->cellSize + pitch) * 0.5f;  // two cells and the gap between them
            Vec2 centre{pitch, pitch * 0.5f};             // from the pivot, its lower-left cell
            auto& body = root.Add<engine::PhysicsBody>(engine::BodyType::Static);
            engine::ColliderDesc c;
            c.halfSize = {half, half};
            c.offset = centre;
            c.material = {0.0f, 1.0f};
            body.colliders.push_back(c);

            GameObject& look = root.world().Create("Body", &root);
            look.SetLocalPosition(centre);
            auto& r = look.Add<engine::SpriteRenderer>();
            r.sprite = {FieldLayout::LookOf(e)};
            r.size = {half * 2.0f, half * 2.0f};
            r.sortingOrder = 2;
            auto& anim = look.Add<engine::Animator>();
            anim.Bind("Block_Hit", {engine::TweenKind::Shake, 0.2f, 0.05f});
            GameObject& num = root.world().Create("Hp", &look);
            num.SetLocalPosition({0.0f, -half * 0.62f});
            auto& text = num.Add<engine::TextMesh>();
            text.size = cfg->cellSize * 0.5f;
            text.maxWidth = half * 1.8f;
            text.color = pal::kWhite;
            text.outline = Color::RGB(0x1B1B2F, 0.9f);
            text.sortingOrder = 12;

            auto& hb = root.Add<Health_Block>();
            hb.Boss_block = true;
            hb.Hp_Block_Text = &text;
            hb.spriteRenderer = &r;
            hb.Anim_Sprite = &look;
            hb.ThisBlockObject = &root;
            auto& boss = root.Add<Boss_Block>();
            // Both behaviours get the child here, because "Block_Hit" is bound on its animator and
            // not on the root.
            boss.Anim_Sprite = &look;
            boss.Destroy_Block_Effect = fx->bomb;
          }};
}

// The mage's shot gets a picture, a mover and its behaviour, but no collider here. Order 15 draws
// it over the blocks and their numbers, and under the bursts at 20 and the floating numbers at 30.
Template MagShotTemplate() {
  return {"Mag_Bullet", [](GameObject& root) {
            auto& r = root.Add<engine::SpriteRenderer>();
            r.sprite = {"mag_shot"};
            r.size = {0.28f, 0.28f};
            r.sortingOrder = 15;
            auto& anim = root.Add<engine::Animator>();
            anim.Play({engine::TweenKind::Pulse, 0.4f, 0.25f, {0.0f, 1.0f}, true});
            root.Add<StraightMover>();
            root.Add<Block_Mag_Bullet>();
          }};
}

}  // namespace

EffectTemplates MakeEffectTemplates() {
  EffectTemplates t;
  t.damageText = FloatingNumber("DamageTextObj", pal::kWhite, 0.2f);
  t.explosionText = FloatingNumber("ExplosionTextObj", Color::RGB(0xFFB347), 0.24f);
  t.lightningText = FloatingNumber("LightningTextObj", Color::RGB(0x9BE7FF), 0.24f);
  t.lifeText = IndicatorNumber("LifeTextObj", Color::RGB(0xFF4B5C));
  t.manaText = IndicatorNumber("ManaTextObj", Color::RGB(0x5AB0FF));
  t.ballPoof = Burst("Fx_BallPoof", "fx_ball_poof", 0.35f, 0.3f, false);
  // Built from the same defaults as the field's own effects, so a burst spawned by the match
  // controller looks like one spawned by a block. magShot stays empty and is not used here.
  BlockEffects fx;
  t.destroyEffect = fx.blockBurst;
  t.explosion = fx.bomb;
  return t;
}

GameObject& BuildBlockSpawner(engine::World& world, bool tutorial) {
  auto cfg = std::make_shared<const FieldConfig>(FieldLayout::Read(world.platform().values));
  auto fx = std::make_shared<BlockEffects>();
  // Filled in before a template is made, because the templates see the effects as const and
  // AddKind copies magShot into each mage.
  fx->magShot = MagShotTemplate();
  std::shared_ptr<const BlockEffects> effects = fx;

  // Either list may hold any kind: the kind decides how its template is built.
  auto make = [&](const FieldEntry& e) {
    return e.kind == FieldKind::Boss ? BossTemplate(e, cfg, effects) : RowTemplate(e, cfg, effects);
  };
  std::vector<Template> rows, bosses;
  for (const auto& e : cfg->rows) rows.push_back(make(e));
  // The tutorial's list is used only when tutorial is set and the list is not empty; otherwise the
  // ordinary bosses serve, so a layout without tutorial bosses still works in the tutorial.
  for (const auto& e : tutorial && !cfg->tutorialBosses.empty() ? cfg->tutorialBosses : cfg->bosses)
    bosses.push_back(make(e));

  GameObject& o = world.Create("BlockSpawner");
  o.SetPosition(cfg->origin);
  auto& spawner = o.Add<BlockSpawner>();
  // Both lists keep the layout's order, so a template's index is also its entry's index.
  spawner.SetBlockTemplates(std::move(rows));
  spawner.SetBossTemplates(std::move(bosses));
  return o;
}

}  // namespace game
